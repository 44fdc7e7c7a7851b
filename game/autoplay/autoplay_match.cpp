/*
 * Finds the match controller by searching the current scene's root objects, hooks the autopilot to
 * it, and steps the world until the result panel is active or the game-time limit runs out.
 */
#include "game/autoplay/autoplay_match.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/autoplay/autopilot.h"
#include "game/core/app_controller.h"
#include "game/match/match_manager.h"

MatchManager* FindMatch(engine::World& world) {
  for (engine::SceneObject* root : world.current_scene().roots()) {
    if (auto* match = root->GetComponentInChildren<MatchManager>(true)) return match;
  }
  return nullptr;
}

Autopilot* AttachAutopilot(engine::World& world, float skill) {
  MatchManager* match = FindMatch(world);
  if (!match) return nullptr;
  Autopilot& pilot = world.CreateObject("Autopilot").AddComponent<Autopilot>();
  pilot.match = match;
  pilot.skill = skill;
  return &pilot;
}

MatchManager* PlayWholeMatch(engine::World& world, const AutoplaySetup& setup) {
  AppController::mode = setup.mode;
  AppController::overs = setup.overs;
  // Refused teams end the run before the scene load, though mode and overs are already changed by
  // then.
  if (!AppController::SetTeams(setup.t1, setup.t2)) return nullptr;
  AppController::stadium = setup.stadium;
  AppController::pitch = setup.pitch;
  // Seeding comes before the load, so random draws made while the scene is being built also follow
  // the seed.
  engine::Random::Global().Seed(setup.seed);

  world.LoadSceneNow(SceneNumber::Match);
  Autopilot* pilot = AttachAutopilot(world, setup.skill);
  if (!pilot) {
    engine::Log::Error("the match scene has no match controller");
    return nullptr;
  }
  MatchManager* match = pilot->match;
  if (setup.prepare) setup.prepare(world, *match);

  // A null result panel counts as not finished, so the run goes on to the time limit instead of
  // dereferencing it.
  const auto finished = [match] { return match->MatchEndBox && match->MatchEndBox->active_in_hierarchy(); };
  if (!world.RunUntil(finished, static_cast<float>(setup.max_game_seconds), setup.frame_time)) {
    engine::Log::Error("the match did not finish within " +
                       std::to_string(static_cast<long long>(std::ceil(setup.max_game_seconds))) + " s of game time");
    return nullptr;
  }
  return match;
}
