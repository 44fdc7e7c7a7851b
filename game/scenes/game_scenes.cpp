#include "game/scenes/game_scenes.h"

#include "game/core/app_controller.h"
#include "game/economy/ads_manager.h"
#include "game/scenes/match_scene.h"
#include "game/scenes/splash_scene.h"

namespace {

// The main menu comes with its own screens later. For now the scene only makes sure the run's services are
// there: the team registry and the coin keeper (normally already made by the splash), and the advertising
// layer, which the first scene owns and keeps for the whole run (later copies remove themselves).
void BuildMenuScene(engine::World& world, const GameData& data) {
  CreateRunServices(world, data);
  if (!AdsManager::instance) world.CreateObject("AdsManager").AddComponent<AdsManager>();
}

}  // namespace

void RegisterGameScenes(engine::World& world, const GameData& data) {
  RegisterSplashScene(world, data);
  world.RegisterScene(SceneNumber::Menu, "menu", [&data](engine::World& w, engine::Scene&) { BuildMenuScene(w, data); });
  world.RegisterScene(SceneNumber::Match, "match", [&data](engine::World& w, engine::Scene&) { BuildMatchScene(w, data); });
}
