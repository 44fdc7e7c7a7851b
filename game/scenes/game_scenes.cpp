/*
 * Ties scene numbers to builders that run at scene load, not at registration; the menu, match and
 * training lambdas keep a reference to data rather than a copy and build into the world passed to
 * them.
 */
#include "game/scenes/game_scenes.h"

#include "game/core/app_controller.h"
#include "game/scenes/match_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/training_scene.h"

void RegisterGameScenes(engine::World& world, const GameData& data) {
  RegisterSplashScene(world, data);
  world.RegisterScene(SceneNumber::Menu, "menu", [&data](engine::World& w, engine::Scene&) { BuildMenuScene(w, data); });
  world.RegisterScene(SceneNumber::Match, "match", [&data](engine::World& w, engine::Scene&) { BuildMatchScene(w, data); });
  world.RegisterScene(SceneNumber::Training, "training",
                      [&data](engine::World& w, engine::Scene&) { BuildTrainingScene(w, data); });
}
