#pragma once
// A whole run played by the program from the splash: through the menu's panels for one game mode, pressing the
// controls a person presses (the mode, the teams, the squad, the overs and stake, the stadium and pitch, a
// challenge, the tournament's team, squad and next fixture, or a training), into the match or the nets, where
// the match autopilot plays the player's side, and home to the menu again, as many times as asked. It lives across scene loads; every tap is a scripted touch routed by the UI as a finger's is, so a
// hidden or covered control cannot be pressed.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/weak_ref.h"

namespace engine {
class Button;
class ScriptedInput;
class SceneObject;
}  // namespace engine
class MainMenuManager;
class MatchManager;

class MenuAutopilot : public engine::Component {
 public:
  MenuAutopilot();
  ~MenuAutopilot() override;

  // What to play: the mode (0 quick play, 1 tournament, 2 "BEAT YOUR BEST", 3 training, 4 challenge) and how
  // many matches; a tournament is played to its end (the final, or the match that knocks the team out),
  // going on from wherever a tournament already stands.
  int mode = 0;
  int matches = 1;
  float skill = 0.7f;  // the match autopilot's
  // The choices to make on the way; -1 leaves the panel's own (overs: the shortest tier).
  int t1 = -1;
  int t2 = -1;
  int overs = -1;
  int stadium = -1;
  int pitch = -1;
  // Training: 0 batting, 1 bowling, and how many balls a session in the nets lasts before going home.
  int training = 0;
  int balls = 6;
  // Real seconds between two looks at the screen.
  float reaction = 0.25f;

  int matches_played = 0;  // training: sessions in the nets
  int balls_finished = 0;   // in the nets, this session
  int taps = 0;
  // Runs once: true after the last match (or the tournament's end, or the last session in the nets) is home,
  // false (with the reason logged) when the menu offers no way on for the mode (a version without the nets).
  std::function<void(bool)> on_finished;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  bool ActInMenu(MainMenuManager& menu);
  bool ActInMatch();
  bool ActInNets();
  bool ChooseTeams();
  bool ActInTournament(MainMenuManager& menu);
  // One line per tournament or challenge match played: the fixture and its teams, or the challenge, and the
  // result the match stored.
  void ReportResult(const MatchManager& match) const;
  bool Tap(engine::Button* button);
  engine::Button* ButtonNamed(const std::string& name) const;
  void Finish(bool ok, const std::string& why = {});

  std::unique_ptr<engine::ScriptedInput> input_;
  engine::WeakRef<engine::SceneObject> match_pilot_;
  bool result_counted_ = false;
  engine::Subscription balls_;
  bool finished_ = false;
  double next_look_ = 0.0;
};

// Puts a menu autopilot into `world` for the whole run (it survives scene loads).
MenuAutopilot& AttachMenuAutopilot(engine::World& world);
