#pragma once
// The economy's panels in a world of their own: a menu root with its manager, the title bar and the main
// panel's buttons wired as the menu wires them, and BuildEconomyPanels on top; a fresh store, a local clock the
// test sets, a coin keeper, and presses routed through the UI as a finger's are.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/economy/ads_manager.h"
#include "game/economy/currency_manager.h"
#include "game/economy/custom_ads_panel.h"
#include "game/menus/main_menu_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/menu_build.h"
#include "game/scenes/menu_economy.h"
#include "game/scenes/menu_files.h"
#include "game/match/process_values.h"
#include "tests/support/frame_times.h"
#include "tests/support/temp_dir.h"

// The layouts the economy's tests press through: the menu's main page and the economy's own panels.
inline constexpr const char* kMain = menu_files::kMain;
inline constexpr const char* kSpin = "economy_spin.json";
inline constexpr const char* kShop = "economy_shop.json";
inline constexpr const char* kDaily = "economy_daily.json";

// A coin keeper, a menu root with its manager, the title bar and the main panel with the buttons the economy's
// panels open wired as the menu wires them, and BuildEconomyPanels on top.
inline void BuildEconomyMenu(engine::World& world, const GameData& data, std::optional<menu_build::MenuBuild>& build,
                             int coins) {
  auto& store = engine::KeyValueStore::Instance();
  store.SetInt(PrefsKeys::Coins, coins);
  store.SetInt(PrefsKeys::firstTimeUpdate, PrefsKeys::kFlagSet);
  world.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
  build.emplace(world, data);
  menu_build::MenuBuild& b = *build;
  b.root = &world.CreateObject("Menu");
  b.menu = &b.root->AddComponent<MainMenuManager>();
  const engine::UiLayout& bar = b.Load(menu_files::kTitleBar);
  b.menu->TitleText = &bar.Get<engine::Text>("TitleText");
  b.menu->_backbtn = &bar.Object("_backbtn");
  b.menu->_coinsText = &bar.Get<engine::Text>("_coinsText");
  const engine::UiLayout& main = b.Load(menu_files::kMain);
  BuildEconomyPanels(b);
  MainMenuManager* m = b.menu;
  menu_build::OnClick(bar.Get<engine::Button>("_backbtn"), [m] { m->OnBack(); });
  menu_build::OnClick(main.Get<engine::Button>("SpinBtn"), [m] { m->OpenSpinPanel(); });
  menu_build::OnClick(main.Get<engine::Button>("ShopBtn"), [m] { m->OpenShop(); });
  menu_build::OnClick(main.Get<engine::Button>("DailyRewardsBtn"), [m] { m->OpenDailyRewards(); });
}

class EconomyMenu : public ::testing::Test {
 protected:
  explicit EconomyMenu(std::filesystem::path assets = VELMORA_SOURCE_ASSETS) {
    engine::KeyValueStore::ResetInstance(dir_.path() / "progress.db");
    ResetProcessValues();
    now = engine::Clock::ToTicks(engine::DateTime{2026, 3, 14, 9, 0, 0});
    engine::Clock::SetSource([this] { return now; });
    engine::Input::SetScreenSize(1920, 1080);
    data.assets = std::move(assets);
    // A menu start that offers no training suggestion, so nothing covers the panels.
    store().SetInt(PrefsKeys::trainingPlayed, 3);
  }
  ~EconomyMenu() override {
    input.reset();
    engine::Clock::SetSource({});
    ResetProcessValues();
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
  }

  // The menu as the scene builds it, with the economy's panels; throws what the build throws.
  void Build(int coins = 500) {
    BuildEconomyMenu(world, data, build, coins);
    input = std::make_unique<engine::ScriptedInput>();
    world.FlushCreated();
    world.Step(kFrame);
    // A fresh store has a gift due, so the calendar greets the menu: closed, so nothing covers the panels.
    if (greeted_by_calendar = build->menu->_dailyRewards->active_self(); greeted_by_calendar) {
      Tap(Layout("economy_daily.json").Get<engine::Button>("DailyCloseBtn"));
    }
  }
  const engine::UiLayout& Layout(const char* file) const { return build->layouts.at(file); }
  template <typename T = engine::Button>
  T& Get(const char* file, const std::string& id) const {
    return Layout(file).Get<T>(id);
  }
  // A finger's press on the button: false when it is hidden or something covers it.
  bool Tap(engine::Button& button) {
    if (!button.object().active_in_hierarchy() || !button.interactable()) return false;
    auto& ui = world.GetSystem<engine::UiSystem>();
    const glm::vec2 at = ui.ScreenCenterOf(button);
    if (ui.HandlerAt(at) != &button) return false;
    input->Tap(at);
    Frames(3);
    return true;
  }
  bool Tap(const char* file, const std::string& id) { return Tap(Get(file, id)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  static engine::KeyValueStore& store() { return engine::KeyValueStore::Instance(); }
  static int coins() { return store().GetInt(PrefsKeys::Coins, -1); }
  MainMenuManager& menu() const { return *build->menu; }

  std::uint64_t now = 0;
  bool greeted_by_calendar = false;  // the calendar was open over the menu when it started

 private:
  TempDir dir_;

 protected:
  engine::Log::Capture log;
  GameData data;
  engine::World world;
  std::optional<menu_build::MenuBuild> build;
  std::unique_ptr<engine::ScriptedInput> input;
};
