// The economy's panels in the window, on a display of the tests' own: the wheel mid-turn, the shop and the
// daily calendar are drawn in their colours. With VELMORA_SCREENSHOT_DIR set, each picture is also written
// there as a PNG, to be looked at.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/ui/ui_system.h"
#include "game/economy/daily_reward_manager.h"
#include "game/economy/spin_manager.h"
#include "game/economy/spin_wheel.h"
#include "tests/engine/window/window_fixture.h"
#include "tests/game/economy/menu/economy_menu_fixture.h"

namespace {

class EconomyLook : public WindowFixture {
 protected:
  EconomyLook() : WindowFixture(960, 540) {
    engine::KeyValueStore::ResetInstance(dir_.path() / "progress.db");
    AppController::ResetForTesting();
    AdsManager::ResetStatics();
    CustomAdsPanel::AdShown = 0;
    engine::Clock::SetSource([] { return engine::Clock::ToTicks(engine::DateTime{2026, 3, 14, 9, 0, 0}); });
    engine::KeyValueStore::Instance().SetInt(PrefsKeys::trainingPlayed, 3);
    data_.assets = VELMORA_SOURCE_ASSETS;
  }
  ~EconomyLook() override {
    engine::Clock::SetSource({});
    AppController::ResetForTesting();
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
  }
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    BuildEconomyMenu(world_, data_, build_, 500);
    world_.FlushCreated();
    Frame();
    // The calendar that greets a fresh store's menu would lie over every panel drawn here.
    build_->menu->_dailyRewards->SetActive(false);
  }
  // The picture, written out when asked for.
  std::vector<std::uint8_t> Shot(const char* name) {
    std::vector<std::uint8_t> pixels = Frame();
    if (const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR")) {
      // The renderer reads rows top first, as the file wants them.
      const int w = window_.width(), h = window_.height();
      EXPECT_TRUE(stbi_write_png((std::string(dir) + "/" + name + ".png").c_str(), w, h, 4, pixels.data(), w * 4));
    }
    return pixels;
  }
  engine::UiRect RectOf(const char* file, const char* id) {
    engine::UiRect r{};
    EXPECT_TRUE(world_.GetSystem<engine::UiSystem>().ScreenRectOf(build_->layouts.at(file).Object(id), r)) << id;
    return r;
  }
  bool Has(const std::vector<std::uint8_t>& pixels, const engine::UiRect& r, std::uint32_t colour) {
    return ColorsIn(pixels, r).count(colour) > 0;
  }

  TempDir dir_;
  GameData data_;
  std::optional<menu_build::MenuBuild> build_;
};

TEST_F(EconomyLook, TheWheelMidTurnTheShopAndTheCalendarAreDrawn) {
  MainMenuManager& menu = *build_->menu;
  menu.OpenSpinPanel();
  SpinManager& spin = *menu._spinPanel->GetComponent<SpinManager>();
  Frame();
  spin.UseFreeSpin();
  for (int i = 0; i < 40; ++i) Frame();
  ASSERT_TRUE(spin._spinWheel->spinning);
  const std::vector<std::uint8_t> wheel = Shot("economy_wheel_mid_turn");
  const engine::UiRect wheel_rect = RectOf("economy_spin.json", "WheelArea");
  EXPECT_TRUE(Has(wheel, wheel_rect, 0x2D6CDF)) << "a blue segment";
  EXPECT_TRUE(Has(wheel, wheel_rect, 0xE03A3A)) << "the red pointer";
  menu.OnBack();

  menu.OpenShop();
  for (int i = 0; i < 3; ++i) Frame();
  const std::vector<std::uint8_t> shop = Shot("economy_shop");
  EXPECT_TRUE(Has(shop, RectOf("economy_shop.json", "TabBtn0"), 0xF2B705)) << "the chosen tab is marked";
  EXPECT_TRUE(Has(shop, RectOf("economy_shop.json", "ShopPage0"), 0x1B3358)) << "the bat cards";
  menu.OnBack();

  menu.OpenDailyRewards();
  for (int i = 0; i < 3; ++i) Frame();
  const std::vector<std::uint8_t> daily = Shot("economy_daily_calendar");
  EXPECT_TRUE(Has(daily, RectOf("economy_daily.json", "ClaimBtn"), 0x188149)) << "the green claim button";
  EXPECT_TRUE(Has(daily, RectOf("economy_daily.json", "DailyDays"), 0xF2B705)) << "the gold day numbers";
}

}  // namespace
