/*
 * Turns the parsed options into a world ready to step. The match choice goes into AppController's
 * static state first, so the scenes loaded afterwards find it there, and a refused choice returns
 * before anything touches the world. Scenes are registered before the first load, and an autopilot
 * is attached last, once the scene it starts from is up. Either kind of autoplay ends the run by
 * setting the stop flag in the caller's RunEnd.
 */
#include "app/game_setup.h"

#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "game/autoplay/autopilot.h"
#include "game/autoplay/autoplay_match.h"
#include "game/autoplay/economy_autopilot.h"
#include "game/autoplay/menu_autopilot.h"
#include "game/core/app_controller.h"
#include "game/match/match_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/splash_scene.h"

namespace app {

namespace {

// With --autoplay the run ends once the match's result is up, as a match that plays itself is over then.
class EndAtTheResult : public engine::Component {
 public:
  // Both references are kept, so the match and the flag must outlive this component.
  EndAtTheResult(MatchManager& match, std::atomic<bool>& stop) : match_(match), stop_(stop) {}

 protected:
  void OnFrame() override {
    if (match_.MatchEndBox && match_.MatchEndBox->active_in_hierarchy()) stop_.store(true);
  }

 private:
  MatchManager& match_;
  std::atomic<bool>& stop_;
};

// What the command line asks of the match, into the app state as the menus would write it.
bool ChooseMatch(const Options& o, const GameData& data) {
  if (o.mode >= 0) AppController::mode = o.mode;
  if (o.overs > 0) AppController::overs = o.overs;
  if (o.stadium >= 0) AppController::stadium = o.stadium;
  if (o.pitch >= 0) AppController::pitch = o.pitch;
  // An id left out falls back to the app state's team, so giving only --t1 can still clash with
  // the current T2 and be refused below.
  const int t1 = o.t1 >= 0 ? o.t1 : AppController::T1;
  const int t2 = o.t2 >= 0 ? o.t2 : AppController::T2;
  const int teams = static_cast<int>(data.teams.teams.size());
  // The parser lets ids up to 99 through; the real limit is the loaded data. With 10 teams, id 10
  // is refused and the message says 0 to 9.
  for (const int id : {t1, t2}) {
    if (id >= teams) {
      std::fprintf(stderr, "velmora: there is no team %d (the teams are 0 to %d)\n", id, teams - 1);
      return false;
    }
  }
  // Refused here, in one line, before the app state would log its own refusal too.
  if (t1 == t2) {
    std::fprintf(stderr, "velmora: --t1 and --t2 must be two different teams\n");
    return false;
  }
  return AppController::SetTeams(t1, t2);
}

}  // namespace

bool SetUpGame(engine::World& world, const Options& options, const GameData& data, RunEnd& end) {
  if (!ChooseMatch(options, data)) return false;
  if (!options.headless && !options.ui_report) world.GetSystem<engine::RenderSystem>().set_presenting(true);
  RegisterGameScenes(world, data);
  world.LoadSceneNow(SceneNumber::Splash);
  // The splash is loaded even when a later scene is asked for; -1 and the splash's own number fail
  // this test, so it is not loaded twice.
  if (options.scene > SceneNumber::Splash) world.LoadSceneNow(options.scene);
  if (options.autoplay && options.scene == SceneNumber::Match) {
    // When no pilot comes back, nothing is attached to end the run at the result.
    if (Autopilot* pilot = AttachAutopilot(world, options.skill)) {
      world.CreateObject("EndAtTheResult").AddComponent<EndAtTheResult>(*pilot->match, end.stop);
    }
  } else if (options.autoplay) {
    MenuAutopilot& pilot = AttachMenuAutopilot(world);
    pilot.mode = options.mode >= 0 ? options.mode : GameMode::QuickPlay;
    pilot.matches = options.autoplay_matches;
    pilot.training = options.training;
    pilot.balls = options.autoplay_balls;
    pilot.skill = options.skill;
    pilot.t1 = options.t1;
    pilot.t2 = options.t2;
    pilot.overs = options.overs;
    pilot.stadium = options.stadium;
    pilot.pitch = options.pitch;
    // The lambda holds end by reference, so end must live as long as the pilot can call it. The
    // failure is recorded before stop is raised, so whoever sees stop finds the outcome already
    // set.
    pilot.on_finished = [&end](bool ok) {
      if (!ok) end.autoplay_failed = true;
      end.stop.store(true);
    };
    if (options.autoplay_economy) AttachEconomyAutopilot(world, pilot);
  }
  return true;
}

}  // namespace app
