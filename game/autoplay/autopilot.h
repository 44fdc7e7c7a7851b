#pragma once
// The player's side of a match, played by the program through the controls a person uses. Once a frame it
// looks at the screen and taps what a person would tap now: the start of the match, the toss call and the bat
// or bowl choice, the skips of the intro, a bowler when the card asks for one, the card's close, the innings
// summary, and the second-chance offer (watched or declined). The delivery controls (bowling and batting) are
// driven by their own steps, which join as those controls are built.
//
// Every tap goes through the engine's input as a scripted touch at the control's place on the screen, so the
// UI's routing decides what is hit, exactly as for a finger: a control hidden or covered cannot be pressed.
#include <memory>

#include "engine/core/component.h"

namespace engine {
class Button;
class ScriptedInput;
class SceneObject;
}  // namespace engine
class MatchManager;

class Autopilot : public engine::Component {
 public:
  Autopilot();
  ~Autopilot() override;

  // 0 a beginner … 1 an expert: how well the delivery controls are played.
  float skill = 0.7f;
  // Game seconds between two looks at the screen, as a person's reaction.
  float reaction = 0.4f;
  MatchManager* match = nullptr;

  // How many times each kind of decision was taken, for tests and the simulation's summary.
  int taps = 0;
  int offers_watched = 0;
  int offers_declined = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  // One look at the screen; true when it tapped something.
  bool Act();
  bool AnswerOffer(engine::SceneObject* panel);
  bool PickBowler();
  bool Tap(engine::Button* button);
  engine::Button* ButtonNamed(const char* name) const;

  std::unique_ptr<engine::ScriptedInput> input_;
  double next_look_ = 0.0;
  bool offer_open_ = false;
  double watching_since_ = -1.0;
};
