// The rewarded advertisements' rewards, each granted once per showing, and the stored switch that turns the
// banner, interstitial and app-open advertisements off while the rewarded ones go on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/platform_system.h"
#include "engine/platform/scripted_ad_backend.h"
#include "game/economy/ads_manager.h"
#include "game/economy/reward_ad_panels.h"
#include "game/economy/rewarded_ad_controller.h"
#include "tests/game/economy/economy_fixture.h"

namespace {

// Counts the calls instead of paying anything, so a reward granted twice shows up as 2.
struct PrizeMultiplier : MatchPrizeRewards {
  void Reward2x() override { ++doubled; }
  void Reward3x() override { ++tripled; }
  int doubled = 0;
  int tripled = 0;
};

// The state of AdsManager is static and outlives any world, so it is cleared on both sides of each
// test to keep one test from leaking into the next.
class AdRewards : public EconomyTest {
 protected:
  AdRewards() { AdsManager::ResetStatics(); }
  ~AdRewards() override { AdsManager::ResetStatics(); }
};

// Runs one showing for each reward number and checks every possible effect each time, so a number
// that grants the wrong thing fails as well as one that grants nothing. Number 0 adds 1000 coins
// (200 becomes 1200), 1 doubles, 2 triples, 3 gives the second chance and 4 the free spin; 5 must
// change none of these.
TEST_F(AdRewards, EachRewardNumberIsGrantedOncePerShowing) {
  for (int reward = 0; reward <= 5; ++reward) {
    SCOPED_TRACE("reward " + std::to_string(reward));
    // Each round has a world of its own, but the store is shared by all of them, so the balance
    // and the free spin flag are written anew.
    engine::World w;
    Keeper(w, 200);
    store().SetInt(PrefsKeys::hasFreeSpin, 0);
    // The backend goes in before the controller exists, so that the controller's first load
    // already reaches the scripted network. From here on the test itself plays the network's part
    // by reporting loaded, rewarded and closed.
    auto& network = w.GetSystem<engine::PlatformSystem>().ads().SetBackend(std::make_unique<engine::ScriptedAdBackend>());
    engine::SceneObject& host = w.CreateObject("rewards");
    auto& controller = host.AddComponent<RewardedAdController>();
    auto& panels = host.AddComponent<RewardAdPanels>();
    PrizeMultiplier match;
    panels._matchManager = &match;
    panels.Reward = &w.CreateObject("Reward", &host);
    panels.ExtraChancePanel = &w.CreateObject("ExtraChancePanel", &host);
    panels.Reward->SetActive(false);
    panels.Listen(controller);
    w.Step(kFrame);
    ASSERT_NE(controller.rewardedAd, 0u);
    network.Loaded(controller.rewardedAd);
    w.Step(kFrame);
    if (reward == 3) {
      // The second chance is valid only while an offer is open, and opening one stops the game's
      // time. The checks after the showing expect the offer closed and the time scale back at 1.
      panels.GetAChanceOnOut();
      ASSERT_EQ(w.time_scale(), 0.0f);
    }
    panels.SetRewardNum(reward);
    // The id is kept because rewardedAd changes once a closed advertisement is replaced by a fresh
    // load, while the network's reports must still name the one that was shown.
    const engine::AdId shown = controller.rewardedAd;
    controller.ShowAd();
    // A network that reports the reward twice for one showing.
    network.Rewarded(shown, {"coins", 1});
    network.Rewarded(shown, {"coins", 1});
    network.Closed(shown);
    for (int i = 0; i < 5; ++i) w.Step(kFrame);
    EXPECT_EQ(coins(), reward == 0 ? 1200 : 200);
    EXPECT_EQ(match.doubled, reward == 1 ? 1 : 0);
    EXPECT_EQ(match.tripled, reward == 2 ? 1 : 0);
    EXPECT_EQ(store().GetInt(PrefsKeys::hasFreeSpin, -1), reward == 4 ? 1 : 0);
    if (reward == 3) {
      EXPECT_FALSE(panels.ChanceOffered());
      EXPECT_FALSE(panels.ExtraChancePanel->active_self());
      EXPECT_EQ(w.time_scale(), 1.0f);
      EXPECT_FALSE(log.Contains("second chance granted with no offer open"));
    }
    EXPECT_NE(controller.rewardedAd, shown) << "a closed advertisement is followed by a fresh load";
  }
}

// Covers both ways the switch can be on: already stored when the manager starts, and thrown by
// REDDOG while a banner is up.
TEST_F(AdRewards, TheStoredSwitchTurnsBannerInterstitialAndAppOpenOffButNotRewarded) {
  struct Case {
    bool off_at_start;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.off_at_start ? "off from the start" : "switched off during the run");
    // Without this the second round would inherit the static state left by the first.
    AdsManager::ResetStatics();
    engine::World w;
    store().SetInt(PrefsKeys::rrr, c.off_at_start ? 1 : 0);
    auto& network = w.GetSystem<engine::PlatformSystem>().ads().SetBackend(std::make_unique<engine::ScriptedAdBackend>());
    AdsManager& ads = w.CreateObject("ads").AddComponent<AdsManager>();
    ads.bShowBannerAtStart = true;
    auto& rewarded = w.CreateObject("rewarded").AddComponent<RewardedAdController>();
    for (int i = 0; i < 3; ++i) w.Step(kFrame);
    if (!c.off_at_start) {
      ASSERT_NE(ads.bannerView, 0u);
      ads.REDDOG();
      EXPECT_EQ(store().GetInt(PrefsKeys::rrr), 1);
      EXPECT_EQ(ads.bannerView, 0u) << "the banner goes at once";
    }
    // Only requests after this point count. In the round that starts with advertisements on,
    // earlier loads are legitimate, so the total is compared with this number and not with zero.
    const std::size_t loads = network.loads().size();
    ads.RequestBanner();
    ads.LoadInterstitialAd();
    ads.ShowInterstitialAd();
    ads.LoadAppOnenAd();
    ads.ShowAppOpenAd();
    w.Step(kFrame);
    EXPECT_EQ(network.loads().size(), loads) << "nothing more is requested";
    EXPECT_TRUE(network.shows().empty());
    EXPECT_TRUE(ads.canStartGame) << "the start is never held back";
    // With the switch stored before the start, not even the manager's own start may have requested
    // another format, so the whole list of loads is checked.
    if (c.off_at_start) {
      for (const auto& [id, request] : network.loads()) EXPECT_EQ(request.format, engine::AdFormat::Rewarded);
    }
    rewarded.LoadAd();
    w.Step(kFrame);
    EXPECT_EQ(network.loads().back().second.format, engine::AdFormat::Rewarded) << "rewarded advertisements go on";
  }
}

}  // namespace
