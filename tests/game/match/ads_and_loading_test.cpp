// The advertising the match relies on: the start gate the loading screen waits on, interstitials that never
// hold anything up, and the loading screen itself.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/simulated_ad_backend.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/economy/ads_manager.h"
#include "game/menus/loading_screen.h"
#include "store_fixture.h"
#include "tests/support/frame_times.h"

namespace {

// Runs AdsManager and the Loading screen on simulated frames, with the platform's advertising
// layer answering from a back end each test chooses. The two sides meet in canStartGame: the
// manager opens it when the opening advertisement is over or cannot come, and the loading screen
// holds its new scene until then. A test puts its back end in before the manager is added, then
// steps the world until the expected state or a time limit. AdsManager keeps statics that outlive
// a world, so tests that build a second world set or reset them by hand.
class Ads : public FreshInstall {
 protected:
  engine::World world;
  engine::Log::Capture log;
  engine::PlatformSystem& platform = world.GetSystem<engine::PlatformSystem>();

  // Flushing here makes the new object part of the world before the test touches it. The world
  // owns the manager; the reference is only borrowed.
  AdsManager& AddManager() {
    auto& manager = world.CreateObject("ads").AddComponent<AdsManager>();
    world.FlushCreated();
    return manager;
  }
  // The platform takes ownership of the back end and hands back a reference to it. Call this
  // before AddManager, so that the manager's first requests already go to the simulated network.
  engine::SimulatedAdBackend& Simulated(engine::SimulatedAdSettings settings = {}) {
    return platform.ads().SetBackend(std::make_unique<engine::SimulatedAdBackend>(settings));
  }
};

// Every way the first launch can go opens the gate in the end; only a showing opening advertisement holds it.
TEST_F(Ads, TheStartGateOpensOnEveryPath) {
  struct Case {
    const char* name;
    bool network;
    bool ads_off;
    bool simulated;
    bool fill;
    bool show_fails;
  };
  // No row carries an expected result, because the gate must open in all of them. Where simulated
  // is false the platform keeps its own back end, and the advertisements-off row has one that
  // would fill, so only the switch can stop the showing.
  const Case cases[] = {
      {"no network", false, false, false, true, false},
      {"advertisements off", true, true, true, true, false},
      {"offline back end: every load fails", true, false, false, true, false},
      {"no fill", true, false, true, false, false},
      {"the opening advertisement fails to show", true, false, true, true, true},
      {"the opening advertisement is shown and closed", true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, destroyed at the end of the pass, so no earlier manager is
    // left in it to make the new one remove itself.
    engine::World w;
    auto& p = w.GetSystem<engine::PlatformSystem>();
    p.SetNetwork(std::make_unique<engine::FixedNetworkReachability>(
        c.network ? engine::Reachability::ViaLocalArea : engine::Reachability::NotReachable));
    engine::SimulatedAdSettings settings;
    settings.fill = c.fill;
    settings.show_fails = c.show_fails;
    if (c.simulated) p.ads().SetBackend(std::make_unique<engine::SimulatedAdBackend>(settings));
    store().SetInt(PrefsKeys::rrr, c.ads_off ? 1 : 0);
    auto& manager = w.CreateObject("ads").AddComponent<AdsManager>();
    // This static survives the case's world, so it is set again to make every row a first launch.
    AdsManager::isFirstOpen = true;
    EXPECT_TRUE(w.RunUntil([&] { return manager.canStartGame; }, 10.0f, kFrame));
    // Only the last row meets this condition. The log is shared by all rows, so the line it looks
    // for has to come from a showing that ran to its close.
    if (c.simulated && c.fill && !c.show_fails && !c.ads_off) {
      // The opening advertisement was on screen before the gate opened.
      EXPECT_TRUE(log.Contains("the opening advertisement closed"));
    }
  }
}

TEST_F(Ads, AShowingOpeningAdvertisementHoldsTheGateUntilItCloses) {
  engine::SimulatedAdSettings settings;
  settings.show_duration = 3.0;
  Simulated(settings);
  AdsManager& manager = AddManager();
  ASSERT_TRUE(world.RunUntil([&] { return platform.ads().showing() != 0; }, 5.0f, kFrame));
  EXPECT_EQ(platform.ads().showing(), manager.appOpenAd);
  EXPECT_FALSE(manager.canStartGame);
  // The showing lasts 3.0 s, so a limit of 4.0 s leaves room for the close to reach the gate.
  EXPECT_TRUE(world.RunUntil([&] { return manager.canStartGame; }, 4.0f, kFrame));
}

TEST_F(Ads, InterstitialsAreSkippedWhenNotReadyAndNeverShownWhenSwitchedOff) {
  AdsManager& manager = AddManager();
  world.RunFrames(5, kFrame);
  manager.ShowInterstitialAd();
  EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));

  engine::World w;
  auto& p = w.GetSystem<engine::PlatformSystem>();
  p.ads().SetBackend(std::make_unique<engine::SimulatedAdBackend>());
  // The manager in the fixture's world is still alive and registered as the instance; without the
  // reset this second one would count as a later manager and remove itself.
  AdsManager::ResetStatics();
  auto& shown = w.CreateObject("ads").AddComponent<AdsManager>();
  // Waiting for a loaded interstitial matters: otherwise the zero expected below could come from
  // an advertisement that was not ready and not from the switch.
  ASSERT_TRUE(w.RunUntil([&] { return shown.canStartGame && p.ads().IsLoaded(shown.interstitialAd); }, 10, kFrame));
  shown.REDDOG();
  EXPECT_EQ(store().GetInt(PrefsKeys::rrr), 1);
  shown.ShowInterstitialAd();
  EXPECT_EQ(p.ads().showing(), 0u);
  // Flipping the stored value back is enough for the same manager to show again, so the switch is
  // read at each request and not remembered.
  store().SetInt(PrefsKeys::rrr, 0);
  shown.ShowInterstitialAd();
  EXPECT_NE(p.ads().showing(), 0u);
}

TEST_F(Ads, ALaterManagerRemovesItself) {
  AdsManager& first = AddManager();
  world.CreateObject("ads again").AddComponent<AdsManager>();
  world.Step(kFrame);
  EXPECT_EQ(AdsManager::instance, &first);
  EXPECT_EQ(world.Find("ads again"), nullptr);
}

// ---- the loading screen ----

TEST(LoadingText, ShowsOneDecimalOfTheClampedProgress) {
  EXPECT_EQ(Loading::ProgressText(0.455f), "Loading: 45.5%");
  EXPECT_EQ(Loading::ProgressText(1.0f), "Loading: 100.0%");
  // The bar treats 0.9 as full and clamps the rest: 0.45 / 0.9 = 0.5, while 1.0 / 0.9 = 1.11
  // becomes 1 and -0.2 becomes 0.
  EXPECT_FLOAT_EQ(Loading::BarFraction(0.45f), 0.5f);
  EXPECT_FLOAT_EQ(Loading::BarFraction(0.9f), 1.0f);
  EXPECT_FLOAT_EQ(Loading::BarFraction(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Loading::BarFraction(-0.2f), 0.0f);
}

// Adds a complete loading screen and a scene 2 to load. The panel starts hidden so that a test can
// see LoadNewScene bring it up. No AdsManager is created here: a test that wants the gate adds one
// itself.
class LoadingScreen : public Ads {
 protected:
  LoadingScreen() {
    world.RegisterScene(2, "match", [](engine::World& w, engine::Scene&) { w.CreateObject("pitch"); });
    auto& screen = world.CreateObject("loading");
    loading = &screen.AddComponent<Loading>();
    loading->LoadingPanel = &world.CreateObject("panel");
    loading->LoadingPanel->SetActive(false);
    loading->sliderBar = &world.CreateObject("bar").AddComponent<engine::Image>();
    loading->loadingText = &world.CreateObject("text").AddComponent<engine::Text>();
    world.FlushCreated();
  }
  Loading* loading = nullptr;
};

TEST_F(LoadingScreen, HoldsTheNewSceneAtTheEndOfTheBarUntilTheGateOpens) {
  engine::SimulatedAdSettings slow;
  slow.initialize_delay = 1000.0;  // the advertising network never answers during this test
  Simulated(slow);
  AdsManager& manager = AddManager();
  engine::Image* bar = loading->sliderBar;
  engine::Text* text = loading->loadingText;
  loading->LoadNewScene(2);
  EXPECT_TRUE(loading->LoadingPanel->active_self());
  world.RunFrames(30, kFrame);
  EXPECT_EQ(world.current_scene().index(), 0);
  EXPECT_FLOAT_EQ(bar->fill_amount(), 1.0f);
  EXPECT_EQ(text->text(), "Loading: 100.0%");

  // Opened by hand, since the simulated network stays silent; the few frames after it let the held
  // scene come in.
  manager.canStartGame = true;
  world.RunFrames(3, kFrame);
  EXPECT_EQ(world.current_scene().index(), 2);
}

TEST_F(LoadingScreen, WithoutAnAdvertisingLayerTheSceneComesInAtOnceEvenFromAFrozenMatch) {
  // With time frozen, any wait counted in scaled time would never end, so the load has to go on
  // without it.
  world.set_time_scale(0.0f);
  loading->LoadNewScene(2);
  EXPECT_TRUE(world.RunUntil([&] { return world.current_scene().index() == 2; }, 1.0f, kFrame));
}

}  // namespace
