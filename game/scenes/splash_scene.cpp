#include "game/scenes/splash_scene.h"

#include "game/core/teams.h"
#include "game/core/app_controller.h"
#include "game/economy/currency_manager.h"

namespace {
// The designer's starting balance of a fresh installation.
constexpr int kStartingCoins = 500;
}  // namespace

void CreateRunServices(engine::World& world, const GameData& data) {
  if (!Teams::instance) {
    engine::SceneObject& registry = world.CreateObject("Teams");
    Teams& teams = registry.AddComponent<Teams>();
    teams._teams = data.teams.teams;
    teams._bodycolor = data.teams.body_colors;
  }
  if (!CurrencyManager::instance) {
    engine::SceneObject& keeper = world.CreateObject("CurrencyManager");
    keeper.AddComponent<CurrencyManager>()._CoinDefaultValue = kStartingCoins;
  }
  world.FlushCreated();
}

void RegisterSplashScene(engine::World& world, const GameData& data) {
  world.RegisterScene(SceneNumber::Splash, "splash", [&data](engine::World& w, engine::Scene&) { CreateRunServices(w, data); });
}
