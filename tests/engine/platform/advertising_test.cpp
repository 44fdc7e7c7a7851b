/*
 * Exercises the advertising service through a real World stepped frame by frame, against the
 * default offline backend, a timed simulation and a backend whose events the test fires by hand.
 * Tests load and show advertisements, and the recording callbacks append a line to one shared
 * list, so comparing that list checks both what was heard and in what order. Callbacks are
 * expected during a later world step, not from inside the call that caused them, so a test has to
 * step the world before it looks. Full-screen formats compete for a single showing slot, while
 * banners stay outside it.
 */
#include "engine/platform/advertising.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/offline_ad_backend.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/scripted_ad_backend.h"
#include "engine/platform/simulated_ad_backend.h"
#include "tests/support/frame_times.h"

using engine::AdFormat;
using engine::AdId;
using engine::AdState;
using Calls = std::vector<std::string>;

namespace {

class AdsFixture : public ::testing::Test {
 protected:
  // The reference is taken from the world, so world has to stay declared above ads: members are
  // initialised in declaration order, whatever order an initialiser list uses.
  AdsFixture() : ads(world.GetSystem<engine::PlatformSystem>().ads()) {}

  // Replaces the backend, so call it before loading anything. The returned reference lets a test
  // change the settings later, as the failure test does with fill and show_fails.
  engine::SimulatedAdBackend& Simulated() {
    return ads.SetBackend(std::make_unique<engine::SimulatedAdBackend>(engine::SimulatedAdSettings{
        .initialize_delay = 0.1, .load_delay = 0.5, .show_duration = 2.0, .reward = {"coins", 5}}));
  }

  // Callbacks that write down what reached them, and whether it reached them from inside a call of ours.
  engine::AdCallbacks Record(std::string name) {
    engine::AdCallbacks c;
    // Captures the name by value because the callbacks run long after Record has returned. An
    // extra RE-ENTERED line makes the exact list comparisons fail, so tests need no separate check
    // for early callbacks.
    auto note = [this, name](const std::string& what) {
      calls.push_back(name + " " + what);
      if (inside_call) calls.push_back("RE-ENTERED");
    };
    c.loaded = [note] { note("loaded"); };
    c.load_failed = [note](const engine::AdError& e) { note("load failed: " + e.message); };
    c.show_failed = [note](const engine::AdError& e) { note("show failed: " + e.message); };
    c.closed = [note] { note("closed"); };
    c.rewarded = [note](const engine::AdReward& r) { note("reward " + r.type + " " + std::to_string(int(r.amount))); };
    c.paid = [note](const engine::AdValue& v) {
      note("paid " + std::to_string(v.value_micros) + " " + v.currency_code);
    };
    return c;
  }
  // The flag is up only while ads.Load runs, which is how a callback fired from within it is
  // caught. Tests that call ads.Load directly go without this check.
  AdId Load(AdFormat format, const std::string& name) {
    inside_call = true;
    const AdId id = ads.Load({format, "unit-" + name}, Record(name));
    inside_call = false;
    return id;
  }
  bool Show(AdId id) {
    inside_call = true;
    const bool shown = ads.Show(id);
    inside_call = false;
    return shown;
  }
  // Counts 60 frames to the second. Adding a half rounds to the nearest frame, since the cast
  // alone would drop one whenever the float product lands just under a whole number: 0.45 s gives
  // 27 frames, 0.1 s gives 6.
  void Run(float seconds) { world.RunFrames(static_cast<int>(seconds * 60 + 0.5f), kFrame); }

  engine::Log::Capture log;
  engine::World world;
  engine::Advertising& ads;
  Calls calls;
  bool inside_call = false;
};

TEST_F(AdsFixture, OfflineNeverHasAnAdvertisementReady) {
  bool ready = false;
  ads.Initialize([&] { ready = true; });
  EXPECT_FALSE(ready) << "never from inside the call";
  world.Step(kFrame);
  EXPECT_TRUE(ready);

  // Both loads fail in the same frame, and the failures are expected in the order the loads were
  // made.
  const AdId rewarded = Load(AdFormat::Rewarded, "rewarded");
  const AdId interstitial = Load(AdFormat::Interstitial, "interstitial");
  EXPECT_TRUE(calls.empty());
  world.Step(kFrame);
  EXPECT_EQ(calls, (Calls{"rewarded load failed: " + std::string(engine::OfflineAdBackend::kReason),
                          "interstitial load failed: " + std::string(engine::OfflineAdBackend::kReason)}));
  EXPECT_EQ(ads.state(rewarded), AdState::Failed);
  EXPECT_FALSE(ads.CanShow(rewarded));
  EXPECT_FALSE(Show(rewarded));
  EXPECT_FALSE(Show(interstitial));
  Run(10);
  EXPECT_EQ(calls.size(), 2u) << "nothing is shown, closed or rewarded";
  EXPECT_EQ(ads.showing(), 0u);
}

TEST_F(AdsFixture, SimulatedRewardedLoadsShowsThenRewardsAndClosesOnce) {
  Simulated();
  // With the scale at 0 the load and the showing must still finish, so their delays may not depend
  // on scaled game time.
  world.set_time_scale(0);  // the second-chance offer freezes the match while the player watches
  const AdId id = Load(AdFormat::Rewarded, "rv");
  Run(0.45f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ads.state(id), AdState::Loading);
  // 27 and 6 frames make 33, or 0.55 s, just past the 0.5 s load delay.
  Run(0.1f);
  EXPECT_EQ(calls, Calls{"rv loaded"});
  ASSERT_TRUE(ads.CanShow(id));

  ASSERT_TRUE(Show(id));
  EXPECT_EQ(ads.showing(), id);
  EXPECT_EQ(ads.state(id), AdState::Showing);
  Run(1.9f);
  EXPECT_EQ(calls, Calls{"rv loaded"}) << "no reward, and no paid impression, before it has been watched";
  // 1.9 s and 0.2 s come to 2.1 s, which brackets the 2 s showing: nothing at the first check,
  // everything at the second.
  Run(0.2f);
  EXPECT_EQ(calls, (Calls{"rv loaded", "rv reward coins 5", "rv paid 12000 USD", "rv closed"}));
  EXPECT_EQ(ads.showing(), 0u);
  EXPECT_EQ(ads.state(id), AdState::Closed);

  // Used up: it shows once; a new one has to be loaded.
  EXPECT_FALSE(Show(id));
  Run(5);
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(AdsFixture, InterstitialShowsOnlyWhenLoadedAndOneAtATime) {
  Simulated();
  const AdId first = Load(AdFormat::Interstitial, "i1");
  const AdId second = Load(AdFormat::Interstitial, "i2");
  EXPECT_FALSE(Show(first));
  EXPECT_TRUE(log.Contains("interstitial advertisement is not ready to show (loading)"));
  Run(0.6f);
  EXPECT_EQ(ads.showing(), 0u) << "a refused show is not remembered for later";
  ASSERT_TRUE(Show(first));
  EXPECT_FALSE(ads.CanShow(second));
  EXPECT_FALSE(Show(second));
  Run(2.1f);
  EXPECT_EQ(calls, (Calls{"i1 loaded", "i2 loaded", "i1 paid 12000 USD", "i1 closed"}))
      << "interstitials grant nothing";
  // The second stayed loaded through the first one's showing and its own refusal, so it needs no
  // new load.
  EXPECT_TRUE(Show(second));
}

TEST_F(AdsFixture, CallbacksMayLoadShowAndDestroyAdvertisements) {
  Simulated();
  AdId current = 0;
  int closes = 0;
  // A std::function, because the closed callback has to call it again by name. The lambdas hold
  // references to these locals, which outlive every frame run here.
  std::function<void()> load_and_show = [&] {
    engine::AdCallbacks c;
    c.loaded = [&] { EXPECT_TRUE(ads.Show(current)); };
    c.closed = [&] {
      // Destroys the advertisement whose closed callback is still running. The third close loads
      // nothing more, so current is left naming a destroyed one and its state reads None.
      ads.Destroy(current);
      if (++closes < 3) load_and_show();
    };
    // current is assigned only after Load returns, so the loaded callback shows the right
    // advertisement only because it runs in a later frame.
    current = ads.Load({AdFormat::AppOpen, "app-open"}, c);
  };
  load_and_show();
  // One round takes about 0.5 s to load and 2 s to show, so three rounds end near 7.5 s.
  Run(10);
  EXPECT_EQ(closes, 3);
  EXPECT_EQ(ads.state(current), AdState::None);

  // Destroyed while on screen: off the screen, and nothing more is heard of it.
  const AdId rv = Load(AdFormat::Rewarded, "rv");
  Run(0.6f);
  ASSERT_TRUE(Show(rv));
  ads.Destroy(rv);
  EXPECT_EQ(ads.showing(), 0u);
  // Runs beyond the 2 s at which the showing would have ended, so a late reward or close would
  // turn up in the list.
  Run(3);
  EXPECT_EQ(calls, Calls{"rv loaded"});
}

TEST_F(AdsFixture, FailuresReachTheCallerAndFreeTheScreen) {
  auto& sim = Simulated();
  const AdId unconfigured = ads.Load({AdFormat::Interstitial, ""}, Record("blank"));
  sim.settings().fill = false;
  Load(AdFormat::Rewarded, "nofill");
  Run(0.6f);
  EXPECT_EQ(calls, (Calls{"blank load failed: no advertising unit identifier is configured for the interstitial "
                          "advertisement",
                          "nofill load failed: no fill"}));
  EXPECT_EQ(ads.state(unconfigured), AdState::Failed);

  calls.clear();
  sim.settings().fill = true;
  sim.settings().show_fails = true;
  const AdId app_open = Load(AdFormat::AppOpen, "ao");
  Run(0.6f);
  // Show accepts the request and returns true; the failure arrives by callback in the next frame
  // and frees the screen.
  ASSERT_TRUE(Show(app_open));
  world.Step(kFrame);
  EXPECT_EQ(calls, (Calls{"ao loaded", "ao show failed: the simulated advertisement failed to show"}));
  EXPECT_EQ(ads.showing(), 0u);
  EXPECT_EQ(ads.state(app_open), AdState::Failed);
}

// Networks differ in when they count the impression; whoever reloads on it must never lose the showing.
TEST_F(AdsFixture, PaidImpressionsComeOnceTheAdvertisementHasLeftTheScreen) {
  // Each string is a script of backend events. A payment reported while the advertisement is up is
  // held back: in the first case it comes before the reward but is heard after it, just ahead of
  // the close. One that arrives after the close is passed on late, and two are both kept.
  struct Case {
    const char* network;  // P paid, R reward, C closed, F failed to show, | the next frame
    Calls expected;
  };
  const Case cases[] = {
      {"P|R|C", {"rv reward coins 5", "rv paid 1500 EUR", "rv closed"}},
      {"RPC", {"rv reward coins 5", "rv paid 1500 EUR", "rv closed"}},
      {"PP|C", {"rv paid 1500 EUR", "rv paid 1500 EUR", "rv closed"}},
      {"RC|P", {"rv reward coins 5", "rv closed", "rv paid 1500 EUR"}},
      {"P|F", {"rv show failed: gone", "rv paid 1500 EUR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    auto& net = ads.SetBackend(std::make_unique<engine::ScriptedAdBackend>());
    const AdId id = Load(AdFormat::Rewarded, "rv");
    net.Loaded(id);
    world.Step(kFrame);
    ASSERT_TRUE(Show(id));
    // Drops the loaded line, so the expected lists cover the showing alone.
    calls.clear();
    for (const char* step = c.network; *step; ++step) {
      switch (*step) {
        case 'P': net.Paid(id, {1500, "EUR", engine::AdValuePrecision::Precise}); break;
        case 'R': net.Rewarded(id, {"coins", 5}); break;
        case 'C': net.Closed(id); break;
        case 'F': net.ShowFailed(id, "gone"); break;
        case '|': world.Step(kFrame); break;
      }
    }
    // Delivers whatever the last events queued, since no script ends with a frame step.
    world.Step(kFrame);
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(ads.showing(), 0u);
  }
}

TEST_F(AdsFixture, APaidCallbackMayLoadTheNextAdvertisement) {
  auto& net = ads.SetBackend(std::make_unique<engine::ScriptedAdBackend>());
  AdId current = 0;
  std::vector<AdId> loaded;
  std::function<void()> load = [&] {
    engine::AdCallbacks c = Record("rv");
    // Replaces only the paid callback; the others still write to calls, so a stray close of the
    // old advertisement would show up.
    c.paid = [&](const engine::AdValue&) {
      calls.push_back("paid: reload");
      EXPECT_EQ(ads.showing(), 0u) << "the screen is free for the next one";
      ads.Destroy(current);
      load();
    };
    current = ads.Load({AdFormat::Rewarded, "unit"}, c);
    loaded.push_back(current);
  };
  load();
  net.Loaded(current);
  world.Step(kFrame);
  // Kept apart because the reload inside the paid callback overwrites current.
  const AdId watched = current;
  ASSERT_TRUE(Show(watched));
  net.Paid(watched, {1500, "EUR"});
  // The payment is still held after this frame, as the advertisement has not closed yet.
  world.Step(kFrame);
  net.Rewarded(watched, {"coins", 5});
  net.Closed(watched);
  world.Step(kFrame);
  EXPECT_EQ(calls, (Calls{"rv loaded", "rv reward coins 5", "paid: reload"})) << "the old one's close is not heard";
  EXPECT_EQ(loaded.size(), 2u);
  EXPECT_EQ(ads.state(watched), AdState::None);
  EXPECT_EQ(ads.state(current), AdState::Loading);
}

TEST_F(AdsFixture, CallbacksOfADestroyedOwnerAreDropped) {
  Simulated();
  engine::SceneObject& panel = world.CreateObject("panel");
  engine::AdCallbacks c = Record("owned");
  c.owner = panel.alive_token();
  ads.Load({AdFormat::Rewarded, "unit"}, c);
  // The owner goes before the 0.5 s load ends, so the result arrives with nobody left to hear it.
  panel.Destroy();
  Run(1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(AdsFixture, BannerShowsWhenLoadedAndHides) {
  Simulated();
  // A banner appears by itself once loaded, without Show. Its payment need not wait for a close,
  // and unlike the full-screen formats it can be shown again after Hide.
  const AdId banner = ads.Load({AdFormat::Banner, "unit", engine::BannerPosition::Top}, Record("banner"));
  EXPECT_FALSE(ads.IsBannerVisible(banner));
  Run(0.6f);
  EXPECT_TRUE(ads.IsBannerVisible(banner));
  EXPECT_EQ(calls, (Calls{"banner loaded", "banner paid 12000 USD"})) << "on screen, so paid, from its load on";
  EXPECT_EQ(ads.showing(), 0u) << "a banner does not take the screen";
  ads.Hide(banner);
  EXPECT_FALSE(ads.IsBannerVisible(banner));
  EXPECT_TRUE(Show(banner));
  EXPECT_TRUE(ads.IsBannerVisible(banner));
  ads.Destroy(banner);
  EXPECT_EQ(ads.state(banner), AdState::None);
}

TEST_F(AdsFixture, ForegroundNotificationsReachSubscribersInTheFrame) {
  std::vector<engine::AppState> heard, dropped;
  auto token = ads.SubscribeAppState([&](engine::AppState s) { heard.push_back(s); });
  auto gone = ads.SubscribeAppState([&](engine::AppState s) { dropped.push_back(s); });
  // Unsubscribes before the first frame, so not even the initial state may reach this one.
  gone.Reset();
  EXPECT_TRUE(heard.empty());
  world.Step(kFrame);
  // Subscribed during start-up, after the application came up: it still learns it is in the foreground.
  EXPECT_EQ(heard, std::vector<engine::AppState>{engine::AppState::Foreground});

  // Both changes wait for the next frame and arrive in order; the quick return to the foreground
  // does not cancel the trip to the background.
  ads.NotifyAppState(engine::AppState::Background);
  ads.NotifyAppState(engine::AppState::Foreground);
  EXPECT_EQ(heard.size(), 1u);
  world.Step(kFrame);
  EXPECT_EQ(heard, (std::vector<engine::AppState>{engine::AppState::Foreground, engine::AppState::Background,
                                                  engine::AppState::Foreground}));
  EXPECT_TRUE(dropped.empty());
}

}  // namespace
