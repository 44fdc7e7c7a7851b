#pragma once
// The player's side of a match, played by the program through the controls a person uses. Once a frame it
// looks at the screen and taps what a person would tap now: the start of the match, the toss call and the bat
// or bowl choice, the skips of the intro, a bowler when the card asks for one, the card's close, the innings
// summary, and the second-chance offer (watched or declined). It bowls with the bowling controls (a side now
// and then, the swing slider, the landing-spot stick steered while watching the marker, Bowl pressed when the
// speed meter reaches the power it wants) and bats with the batting controls (a shot type, a swipe timed from
// the release and the ball's speed, the Run button when the ball is far from the fielders), its skill deciding
// how close it comes to what it meant.
//
// Every tap goes through the engine's input as a scripted touch at the control's place on the screen, so the
// UI's routing decides what is hit, exactly as for a finger: a control hidden or covered cannot be pressed.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Button;
class ScriptedInput;
class SceneObject;
class UiElement;
}  // namespace engine
class BattingUiManager;
class BowlingUiManager;
class MatchManager;
class RunnerUIManager;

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
  int deliveries_bowled = 0;
  int swipes = 0;
  int runs_called = 0;

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  // What the player means to bowl, decided when the controls come up, and how far he has got.
  struct BowlingPlan {
    enum Step { Side, Swing, Aim, Meter, Pressed, Done } step = Done;
    bool change_side = false;
    float swing = 1.0f;  // the slider's value, 0 … 2
    glm::vec3 spot{0.0f};  // the landing-spot marker's local position he aims for
    float power = 0.6f;    // the meter reading he presses Bowl at
    float last_reading = -1.0f;  // the meter at his last look (-1: not looked yet)
    double pressed_at = 0.0;
    double aim_until = 0.0;
    bool stick_held = false;
    glm::vec2 push{0.0f};      // the stick's deflection he holds now
    int steady_frames = 0;     // frames he has held it unchanged
    int dead_frames = 0;       // frames the stick has shown nothing although he pushes
    glm::vec3 last_spot{0.0f};  // the marker at his last look
  };
  // How fast the marker moves along its x and z per unit of the stick's deflection (local units a second),
  // as he learns it by watching: the scene decides both the sign and the size, and he keeps what he learned.
  glm::vec2 stick_rate_{0.0f};
  // What he means to play at the delivery under way.
  struct BattingPlan {
    bool shot_chosen = false;
    bool waiting_for_release = true;
    double released_at = -1.0;  // game seconds
    bool swipe_planned = false;
    float timing_error = 0.0f;   // how far off his swing is this time, seconds
    float spread = 0.0f;         // how far off it can be, for his skill
    glm::vec3 ball_seen{0.0f};   // where he first saw the ball in flight
    float ball_seen_at = 0.0f;   // and when, seconds after the release
    bool swiped = false;
    float run_distance = 20.0f;  // he runs while the ball is further than this from his end
  };

  // The delivery controls' steps, each frame; true when this frame belongs to them.
  bool PlayDelivery();
  bool Bowl(BowlingUiManager& controls);
  void PlanBowling(const BowlingUiManager& controls);
  bool Aim(const BowlingUiManager& controls);
  bool Bat(BattingUiManager& controls);
  bool CallRun(RunnerUIManager& runner);
  void PlanBatting();
  // A number around `meant`, spread by the lack of skill.
  float Spread(float meant, float full_spread) const;
  // One look at the screen; true when it tapped something.
  bool Act();
  bool AnswerOffer(engine::SceneObject* panel);
  bool PickBowler();
  bool Reachable(const engine::UiElement& element, glm::vec2 at);
  bool Tap(engine::Button* button);
  engine::Button* ButtonNamed(const char* name) const;

  std::unique_ptr<engine::ScriptedInput> input_;
  engine::Subscription new_ball_;
  engine::Subscription release_;
  BowlingPlan bowling_;
  BattingPlan batting_;
  double next_look_ = 0.0;
  bool offer_open_ = false;
  double watching_since_ = -1.0;
};

// When a bowling card asks the player for the next bowler: the rows he may pick, shown and pressable.
std::vector<engine::Button*> BowlersOnOffer(const MatchManager& match);
