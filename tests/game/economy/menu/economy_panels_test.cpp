// The economy's panels as the menu builds them, pressed as a person presses them: the wheel's free spin, the
// shop's purchase and use, the daily gift through the reward box, the rewarded coins, the rating card that
// leaves the menu usable, and broken data that stops the build with the file named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/simulated_ad_backend.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/text.h"
#include "game/core/data_error.h"
#include "game/economy/daily_reward.h"
#include "game/economy/daily_reward_manager.h"
#include "game/economy/reward_box.h"
#include "game/economy/rewarded_ad_controller.h"
#include "game/economy/shop_category.h"
#include "game/economy/shop_manager.h"
#include "game/economy/spin_manager.h"
#include "game/economy/spin_wheel.h"
#include "tests/game/economy/menu/economy_menu_fixture.h"

namespace {

// Parses the number the title bar shows, so a test can compare it with the stored balance.
// std::stoi throws on a label with no leading number and stops at the first other character, so
// "1,500" would read as 1.
int CoinLabel(const MainMenuManager& m) { return std::stoi(m._coinsText->text()); }

TEST_F(EconomyMenu, TheWheelSpinsFreeThroughItsButtonsTicksAndPaysWhatItShows) {
  // The backend goes in before the menu is built, and the reference is kept so the clips it
  // records can be counted after the spin.
  auto& sound = world.GetSystem<engine::AudioSystem>().SetBackend(std::make_unique<engine::SilentAudioBackend>());
  Build(500);
  ASSERT_NE(menu()._spinPanel, nullptr);
  ASSERT_TRUE(Tap(kMain, "SpinBtn"));
  EXPECT_EQ(menu().FrontPanel(), menu()._spinPanel);
  EXPECT_EQ(menu().TitleText->text(), "Spin Wheel");
  SpinManager& spin = *menu()._spinPanel->GetComponent<SpinManager>();
  SpinWheel& wheel = *spin._spinWheel;
  EXPECT_FALSE(Get(kSpin, "PaidSpinBtn").object().active_self()) << "a fresh installation's spin is free";
  EXPECT_EQ(Get<engine::Text>(kSpin, "_rewardTexts1").text(), "100 COINS");
  ASSERT_TRUE(Tap(kSpin, "FreeSpinBtn"));
  ASSERT_TRUE(wheel.spinning);
  // Tap returns false without sending a press when the button is hidden, disabled or covered, so
  // this cannot start a second spin.
  EXPECT_FALSE(Tap(kSpin, "FreeSpinBtn")) << "the free button goes with the spin";
  ASSERT_TRUE(world.RunUntil([&] { return !wheel.spinning; }, 13.0f, kFrame));
  const RG_Reward& p = wheel.prize[static_cast<std::size_t>(wheel.itemNumber)];
  EXPECT_TRUE(wheel.rewardPanel->active_self());
  EXPECT_EQ(wheel.rewardPaneltext->text(), std::to_string(p.value) + " " + p._name);
  // Not every prize is coins. A prize of 100 under "Coins" brings 500 to 600, while one kept under
  // another key must leave 500 as it was.
  const int paid = p.prefsValue == "Coins" ? p.value : 0;
  EXPECT_EQ(coins(), 500 + paid);
  EXPECT_EQ(CoinLabel(menu()), coins()) << "the title bar follows the payment";
  int ticks = 0;
  for (const std::string& clip : sound.Clips(engine::SilentAudioBackend::Kind::Started)) ticks += clip == "sfx/spin_tick";
  // The bound scales with the drawn randomTime: a value of 5 asks for at least 40 ticks.
  EXPECT_GE(ticks, wheel.randomTime * 8) << "the pointer ticks at every marker that passes";
  ASSERT_TRUE(Tap(kSpin, "RewardOkBtn"));
  EXPECT_TRUE(Get(kSpin, "PaidSpinBtn").object().active_self());

  // A paid spin takes 100 coins; with fewer it does nothing.
  store().SetInt(PrefsKeys::Coins, 99);
  // The balance is one coin short of the price. The press itself must land, so it is the spin's
  // own check that refuses, not a button out of reach.
  ASSERT_TRUE(Tap(kSpin, "PaidSpinBtn"));
  EXPECT_FALSE(wheel.spinning);
  EXPECT_EQ(coins(), 99);
  ASSERT_TRUE(Tap("title_bar.json", "_backbtn"));
  EXPECT_EQ(menu().FrontPanel(), nullptr);
}

TEST_F(EconomyMenu, TheShopSellsOnceAndPutsTheBoughtItemInUse) {
  Build(500);
  ASSERT_TRUE(Tap(kMain, "ShopBtn"));
  EXPECT_EQ(menu().TitleText->text(), "Cricket Shop");
  ShopManager& shop = *menu()._shopBox->GetComponent<ShopManager>();
  // Both items have index 1 on their own pages, so ownership recorded by index alone would make
  // the umpire look bought along with the bat.
  ShopItem& bat1 = *shop.shopPanel[0]->items[1];
  ShopItem& umpire1 = *shop.shopPanel[1]->items[1];
  ASSERT_LE(bat1.price, 500);
  // Guards the shop data the test relies on: 500 coins must buy the bat but not the umpire
  // afterwards. With a bat at 200, the umpire has to cost more than 300.
  ASSERT_GT(umpire1.price, 500 - bat1.price);
  EXPECT_EQ(bat1.nameText->text(), bat1.itemName);
  ASSERT_TRUE(Tap(*bat1.buyBtn->GetComponent<engine::Button>()));
  EXPECT_EQ(coins(), 500 - bat1.price);
  EXPECT_TRUE(shop.unlockedPanel->active_self());
  ASSERT_TRUE(Tap(kShop, "UnlockedOkBtn"));
  ASSERT_TRUE(Tap(*bat1.selectBtn->GetComponent<engine::Button>()));
  // The stored value is the item's index on its page. The default of -1 keeps a missing key apart
  // from item 0.
  EXPECT_EQ(store().GetInt("Selectedbat", -1), 1);
  EXPECT_TRUE(bat1.selectedBtn->active_self());

  ASSERT_TRUE(Tap(kShop, "TabBtn1"));
  EXPECT_TRUE(umpire1.buyBtn->active_in_hierarchy()) << "the bat bought owns nothing among the umpires";
  ASSERT_TRUE(Tap(*umpire1.buyBtn->GetComponent<engine::Button>()));
  EXPECT_TRUE(shop.insufficientCoins->active_self());
  EXPECT_EQ(coins(), 500 - bat1.price);
  EXPECT_FALSE(store().HasKey("umpires1"));
  EXPECT_FALSE(Tap(*bat1.buyBtn->GetComponent<engine::Button>())) << "another page's control is out of reach";
}

TEST_F(EconomyMenu, TheCalendarGreetsTheMenuOnlyWhileAGiftIsDueAndTheTweensWaitForIt) {
  // A fresh store: the first gift is due.
  Build(500);
  // Build records this before it presses the close button, which is why the calendar is already
  // hidden on the next line.
  EXPECT_TRUE(greeted_by_calendar);
  EXPECT_FALSE(menu()._dailyRewards->active_self()) << "closed by its own control";
  for (const engine::TweenHandle& t : menu().menuTweens) EXPECT_TRUE(t.playing()) << "started once it closed";

  // Claimed an hour ago: the next menu starts without it, its tweens at once.
  store().SetInt(PrefsKeys::lastReward, 0);
  // The fixture's clock stands at 09:00 on the same day, so this makes the last claim one hour
  // old.
  store().SetString(PrefsKeys::lastRewardTime, "2026/03/14 08:00:00");
  // A second world plays the next start of the program. The store and the clock are process-wide,
  // so it sees the claim written above.
  engine::World next;
  std::optional<menu_build::MenuBuild> next_build;
  // Called directly because the fixture's Build works on its own world and closes a calendar that
  // is open, which would hide the state checked here.
  BuildEconomyMenu(next, data, next_build, 500);
  next.FlushCreated();
  next.Step(kFrame);
  EXPECT_FALSE(next_build->menu->_dailyRewards->active_self());
  for (const engine::TweenHandle& t : next_build->menu->menuTweens) EXPECT_TRUE(t.playing());
}

TEST_F(EconomyMenu, TheDailyGiftIsClaimedThroughTheRewardBoxOnce) {
  Build(500);
  ASSERT_TRUE(Tap(kMain, "DailyRewardsBtn"));
  DailyRewardManager& daily = *menu()._dailyRewards->GetComponent<DailyRewardManager>();
  Frames(2);
  ASSERT_TRUE(daily.ClaimBtn->active_self());
  EXPECT_EQ(Get<engine::Text>(kDaily, "rewardText").text(), "") << "the template itself shows nothing";
  ASSERT_TRUE(Tap(kDaily, "ClaimBtn"));
  EXPECT_FALSE(daily.ClaimBtn->active_self());
  // The box counts up over simulated time and shows OK only after crediting, so the balance can be
  // checked before OK is pressed.
  ASSERT_TRUE(world.RunUntil([&] { return daily._Rewardbox->OkBtn->active_in_hierarchy(); }, 10.0f, kFrame));
  const int gift = daily._dailyRewards[0]->rewardCount;
  EXPECT_EQ(coins(), 500 + gift);
  EXPECT_EQ(CoinLabel(menu()), 500 + gift);
  ASSERT_TRUE(Tap(kDaily, "OkBtn"));
  // Day one is stored as index 0. The default of -9 shows that the key was really written.
  EXPECT_EQ(store().GetInt(PrefsKeys::lastReward, -9), 0);
  EXPECT_TRUE(daily._dailyRewards[0]->tickmark->active_self());
  ASSERT_TRUE(Tap(kDaily, "DailyCloseBtn"));
  EXPECT_FALSE(menu()._dailyRewards->active_self());
  EXPECT_EQ(coins(), 500 + gift);
}

TEST_F(EconomyMenu, RewardedCoinsComeWithAWatchedAdvertisementAndANoteWhenNoneIsReady) {
  Build(500);
  ASSERT_TRUE(Tap(kMain, "ShopBtn"));
  ASSERT_TRUE(Tap(kShop, "FreeCoinsBtn"));
  EXPECT_TRUE(Layout("economy_ad_rewards.json").Object("Failed").active_self()) << "offline: no video";
  EXPECT_EQ(coins(), 500);

  // The backend is replaced after the first press, so the same menu is tried without a video and
  // then with one. The advertisement has to be requested again and waited for.
  world.GetSystem<engine::PlatformSystem>().ads().SetBackend(std::make_unique<engine::SimulatedAdBackend>());
  RewardedAdController* controller = menu().object().GetComponentInChildren<RewardedAdController>(true);
  ASSERT_NE(controller, nullptr);
  controller->LoadAd();
  ASSERT_TRUE(world.RunUntil([&] { return controller->IsReady(); }, 5.0f, kFrame));
  ASSERT_TRUE(Tap(kShop, "FreeCoinsBtn"));
  ASSERT_TRUE(world.RunUntil([&] { return coins() == 1500; }, 10.0f, kFrame));
  // The extra frames give a repeated reward time to arrive; it would push the balance past 1500.
  Frames(300);
  EXPECT_EQ(coins(), 1500) << "one showing, one reward";
}

TEST_F(EconomyMenu, TheRatingCardLeavesTheMenuUsableAndFourStarsOpenTheStorePage) {
  // The recording opener keeps each address instead of opening it. It has to be in place before
  // the star is pressed.
  auto& opener = world.GetSystem<engine::PlatformSystem>().SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>());
  Build(500);
  menu().OpenRateUs();
  Frames(2);
  auto& ui = world.GetSystem<engine::UiSystem>();
  // Only asks which control would receive a press at each button's centre. Pressing them would
  // open panels and change what is being tested.
  for (const char* id : {"QuickPlayBtn", "SpinBtn", "ShopBtn", "DailyRewardsBtn"}) {
    engine::Button& b = Get(kMain, id);
    EXPECT_EQ(ui.HandlerAt(ui.ScreenCenterOf(b)), &b) << id << " is not covered by the card";
  }
  ASSERT_TRUE(Tap("economy_rate_us.json", "StarBtn4"));
  Frames(30);
  EXPECT_EQ(store().GetInt(PrefsKeys::StarRating), 4);
  ASSERT_EQ(opener.opened().size(), 1u);
  EXPECT_EQ(opener.opened()[0], "market://details?id=app.velmora.cricket");
}

TEST_F(EconomyMenu, ThePromotionsFiveControlsOpenTheOtherGamesPagesAndTheMakersPage) {
  auto& opener = world.GetSystem<engine::PlatformSystem>().SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>());
  Build(500);
  const std::pair<const char*, const char*> controls[] = {
      {"OtherGameBtn0", "market://details?id=app.velmora.golf"},
      {"OtherGameBtn1", "market://details?id=app.velmora.tennis"},
      {"OtherGameBtn2", "market://details?id=app.velmora.rally"},
      {"OtherGameBtn3", "market://details?id=app.velmora.sailing"},
      {"MoreGamesBtn", "market://dev?id=velmora.games"},
  };
  for (const auto& [id, page] : controls) {
    SCOPED_TRACE(id);
    // The opener keeps everything it was given, so it is emptied for each control. Otherwise the
    // second one would find two entries instead of one.
    opener.Clear();
    ASSERT_TRUE(Tap(kMain, id)) << "the control is shown and within reach";
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0], page);
  }
  EXPECT_EQ(Get<engine::Text>(kMain, "OtherGameBtnLabel3").text(), "VELMORA SAILING");
}

// Broken economy data stops the build with the file and the field, as broken team data does.
struct AssetsCopy {
  TempDir assets_dir_;  // made before the menu fixture that reads it
};
// Bases are constructed in the order listed, so the directory exists when EconomyMenu's
// constructor receives its path, and it is removed only after that fixture is destroyed. As a
// member of this class it would be created too late.
class BrokenEconomyData : private AssetsCopy, public EconomyMenu {
 protected:
  // Builds an assets tree with the real layouts and one bad data file. It is static because it
  // runs while the argument for the base constructor is evaluated, before this fixture is
  // complete.
  static std::filesystem::path Assets(const std::filesystem::path& root) {
    const std::filesystem::path real = VELMORA_SOURCE_ASSETS;
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directory_symlink(real / "ui", root / "ui");
    // The data files are copied, not linked, because daily_rewards.json is overwritten below and
    // the source file must stay as it is.
    for (const char* f : {"spin_wheel.json", "shop.json", "daily_rewards.json", "promotions.json"}) {
      std::filesystem::copy_file(real / "data" / f, root / "data" / f);
    }
    std::string days;
    for (int i = 0; i < 7; ++i) {
      // Writes seven days with ids 0 to 6, separated by commas. Only index 3 gets a count of 0, so
      // the error has a single cause.
      days += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
              R"(, "rewardCount": )" + (i == 3 ? "0" : "100") + "}";
    }
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the build reads it.
    std::ofstream(root / "data" / "daily_rewards.json") << R"({"_dailyRewards": [)" + days + "]}";
    return root;
  }
  BrokenEconomyData() : EconomyMenu(Assets(assets_dir_.path())) {}
};

TEST_F(BrokenEconomyData, StopsTheBuildNamingTheFileAndTheField) {
  try {
    Build();
    // Reached only when Build does not throw. An exception of another type passes the handler
    // below and fails the test through the framework.
    ADD_FAILURE() << "built";
  } catch (const DataError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("daily_rewards.json"), std::string::npos) << what;
    // The message counts days from one, so index 3 appears as day 4. The match ends before the
    // permitted range, so the limits can change without breaking it.
    EXPECT_NE(what.find("day 4: field \"rewardCount\": 0 is outside"), std::string::npos) << what;
  }
}

}  // namespace
