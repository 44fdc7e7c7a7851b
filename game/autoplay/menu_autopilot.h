#pragma once
// A whole run played by the program from the splash: through the menu's panels for one game mode, pressing the
// controls a person presses (the mode, the teams, the squad, the overs and stake, the stadium and pitch, or a
// challenge), into the match, which the match autopilot plays, and home to the menu again, as many times as
// asked. It lives across scene loads; every tap is a scripted touch routed by the UI as a finger's is, so a
// hidden or covered control cannot be pressed.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/weak_ref.h"

namespace engine {
class Button;
class ScriptedInput;
class SceneObject;
}  // namespace engine
class MainMenuManager;

class MenuAutopilot : public engine::Component {
 public:
  MenuAutopilot();
  ~MenuAutopilot() override;

  // What to play: the mode (0 quick play, 2 "BEAT YOUR BEST", 3 training, 4 challenge) and how many times.
  int mode = 0;
  int matches = 1;
  float skill = 0.7f;  // the match autopilot's
  // The choices to make on the way; -1 leaves the panel's own (overs: the shortest tier).
  int t1 = -1;
  int t2 = -1;
  int overs = -1;
  int stadium = -1;
  int pitch = -1;
  // Real seconds between two looks at the screen.
  float reaction = 0.25f;

  int matches_played = 0;
  int taps = 0;
  // Runs once: true after the last match is home, false (with the reason logged) when the menu offers no way
  // on for the mode (a training without the nets).
  std::function<void(bool)> on_finished;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  bool ActInMenu(MainMenuManager& menu);
  bool ActInMatch();
  bool ChooseTeams();
  bool Tap(engine::Button* button);
  engine::Button* ButtonNamed(const std::string& name) const;
  void Finish(bool ok, const std::string& why = {});

  std::unique_ptr<engine::ScriptedInput> input_;
  engine::WeakRef<engine::SceneObject> match_pilot_;
  bool result_counted_ = false;
  bool finished_ = false;
  double next_look_ = 0.0;
};

// Puts a menu autopilot into `world` for the whole run (it survives scene loads).
MenuAutopilot& AttachMenuAutopilot(engine::World& world);
