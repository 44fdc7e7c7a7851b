#include "game/scenes/splash_scene.h"

#include "engine/ui/ui_layout.h"
#include "game/core/app_controller.h"
#include "game/core/data_error.h"
#include "game/core/teams.h"
#include "game/economy/ads_manager.h"
#include "game/economy/currency_manager.h"
#include "game/menus/splash.h"
#include "game/scenes/menu_files.h"
#include "game/scenes/menu_scene.h"

namespace {
// The designer's starting balance of a fresh installation.
constexpr int kStartingCoins = 500;
// How long the game's name stays up before the menu is brought in: short, so the menu is there within a second.
constexpr float kSplashSeconds = 0.5f;

// The game's name and the splash's wait, without the run's keepers.
void BuildSplashScreen(engine::World& world, const GameData& data) {
  engine::SceneObject& root = world.CreateObject("Splash");
  try {
    engine::UiLayout::Load(data.assets / "ui" / "menu" / menu_files::kSplash, world, &root);
    Splash& splash = root.AddComponent<Splash>();
    splash.waitTime = kSplashSeconds;
    splash._loading = &BuildLoadingScreen(world, data.assets, &root);
  } catch (const engine::UiLayoutError& e) {
    root.Destroy();
    throw DataError(e.what());
  }
}

void BuildSplashScene(engine::World& world, const GameData& data) {
  CreateRunServices(world, data);
  // The run's advertising layer starts with the first scene, so the opening advertisement has the splash's
  // time to load; the loading screen waits on its start gate.
  if (!AdsManager::instance) world.CreateObject("AdsManager").AddComponent<AdsManager>();
  BuildSplashScreen(world, data);
}
}  // namespace

void CheckSplashScene(const GameData& data) {
  // Nothing here runs a frame, so the splash never starts its wait for the menu.
  engine::World scratch;
  BuildSplashScreen(scratch, data);
}

void CreateRunServices(engine::World& world, const GameData& data) {
  if (!Teams::instance) {
    engine::SceneObject& registry = world.CreateObject("Teams");
    Teams& teams = registry.AddComponent<Teams>();
    teams._teams = data.teams.teams;
    teams._bodycolor = data.teams.body_colors;
    teams.ReadStoredElevens();
  }
  if (!CurrencyManager::instance) {
    engine::SceneObject& keeper = world.CreateObject("CurrencyManager");
    keeper.AddComponent<CurrencyManager>()._CoinDefaultValue = kStartingCoins;
  }
  world.FlushCreated();
}

void RegisterSplashScene(engine::World& world, const GameData& data) {
  world.RegisterScene(SceneNumber::Splash, "splash", [&data](engine::World& w, engine::Scene&) { BuildSplashScene(w, data); });
}
