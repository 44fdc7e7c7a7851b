// The second chance after the player's batsman is given out: the match freezes on the offer; a watched
// advertisement turns the delivery into a no-ball, declining lets the dismissal stand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/simulated_ad_backend.h"
#include "engine/ui/image.h"
#include "game/core/prefs_keys.h"
#include "game/delivery/ball.h"
#include "game/economy/ad_screen.h"
#include "game/economy/currency_manager.h"
#include "game/economy/no_thanks.h"
#include "game/economy/reward_ad_panels.h"
#include "game/economy/rewarded_ad_controller.h"
#include "game/scoring/score_card_manager.h"
#include "store_fixture.h"
#include "tests/support/frame_times.h"

namespace {

class SecondChance : public FreshInstall {
 protected:
  SecondChance() {
    auto& ui = world.CreateObject("reward panels");
    panels = &ui.AddComponent<RewardAdPanels>();
    panels->ExtraChancePanel = &world.CreateObject("extra chance");
    panels->ExtraChancePanel->SetActive(false);
    panels->Reward = &world.CreateObject("reward");
    panels->Reward->SetActive(false);
    panels->Failed = &world.CreateObject("failed");
    panels->Failed->SetActive(false);
    timer = &world.CreateObject("timer").AddComponent<engine::Animator>();
    timer->set_enabled(false);
    panels->TimerAnim = timer;
    ring = &world.CreateObject("ring").AddComponent<engine::Image>();
    panels->TimerRing = ring;
    decline = &world.CreateObject("no thanks").AddComponent<NoThanks>();
    events = ScoreCardManager::OnHitEvent.Subscribe([this](cricketeventType e, float) { raised.push_back(e); });
    world.FlushCreated();
  }

  // A ball of the player's innings that was just caught.
  Ball& CaughtBall() {
    // The world is flushed before the record is written, so the ball has been set up by the time
    // it is marked as caught.
    Ball& ball = world.CreateObject("ball").AddComponent<Ball>();
    world.FlushCreated();
    ball._balldata.hitbyBat = true;
    ball._balldata.ballcaught = true;
    return ball;
  }
  // Tells only whether the event was raised at some point, not how often or in what order.
  bool Raised(cricketeventType e) const { return std::find(raised.begin(), raised.end(), e) != raised.end(); }

  engine::World world;
  engine::Log::Capture log;
  RewardAdPanels* panels = nullptr;
  engine::Animator* timer = nullptr;
  engine::Image* ring = nullptr;
  NoThanks* decline = nullptr;
  engine::Subscription events;
  std::vector<cricketeventType> raised;
};

TEST_F(SecondChance, TheOfferFreezesTheMatch) {
  CaughtBall();
  panels->GetAChanceOnOut();
  EXPECT_EQ(world.time_scale(), 0.0f);
  EXPECT_TRUE(panels->ExtraChancePanel->active_self());
  EXPECT_TRUE(timer->enabled());
  // 120 frames are two seconds of real time, which must not bring the frozen match any further.
  world.RunFrames(120, kFrame);
  EXPECT_TRUE(Ball::_ball);  // nothing moves on while the player decides
  EXPECT_TRUE(raised.empty());
}

TEST_F(SecondChance, DecliningLetsTheDismissalStand) {
  CaughtBall();
  panels->GetAChanceOnOut();
  decline->NoThanksFun();
  // The decline is given one frame to take effect before the ball is expected to be gone.
  world.Step(kFrame);
  EXPECT_FALSE(Ball::_ball);
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_FALSE(panels->ExtraChancePanel->active_self());
  EXPECT_TRUE(Raised(cricketeventType::Out));
  EXPECT_FALSE(Raised(cricketeventType::NoBall));
}

TEST_F(SecondChance, AWatchedAdvertisementTurnsTheBallIntoANoBall) {
  engine::SimulatedAdSettings settings;
  // The advertisement lasts one second, well inside the three-second limit used below to wait for
  // the ball's end.
  settings.show_duration = 1.0;
  // The backend is put in place before the controller exists, so the controller finds it from the
  // start.
  world.GetSystem<engine::PlatformSystem>().ads().SetBackend(std::make_unique<engine::SimulatedAdBackend>(settings));
  auto& controller = world.CreateObject("rewarded").AddComponent<RewardedAdController>();
  panels->Listen(controller);
  world.FlushCreated();
  // ShowAd() needs a loaded advertisement, so the test stops here if none is ready within two
  // seconds.
  ASSERT_TRUE(world.RunUntil([&] { return controller.IsReady(); }, 2.0f, kFrame));

  Ball& ball = CaughtBall();
  // The ball is now both caught and bowled, so the reward has to cancel more than one kind of
  // dismissal.
  ball._balldata.hitByWicket = true;
  panels->GetAChanceOnOut();
  // Number 3 stands for the second chance, and is chosen before the advertisement is shown so that
  // it is known when the reward arrives.
  panels->SetRewardNum(3);
  controller.ShowAd();
  // The advertisement plays in real time while the match stands still.
  ASSERT_TRUE(world.RunUntil([&] { return !Ball::_ball; }, 3.0f, kFrame));
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_FALSE(panels->ExtraChancePanel->active_self());
  EXPECT_TRUE(Raised(cricketeventType::NoBall));
  EXPECT_TRUE(Raised(cricketeventType::NotOut));
  EXPECT_FALSE(Raised(cricketeventType::Out));
}

// With an advertisement ready, the offer's ring counts down in real time while the match stands still, and when
// it has run out the offer closes on its own and the dismissal stands; while the advertisement is on the screen
// the count waits for it, and its reward still turns the ball into a no-ball.
TEST_F(SecondChance, TheRingCountsDownAndWhenItRunsOutTheDismissalStands) {
  engine::SimulatedAdSettings settings;
  settings.show_duration = RewardAdPanels::kOfferSeconds + 1.0;
  world.GetSystem<engine::PlatformSystem>().ads().SetBackend(std::make_unique<engine::SimulatedAdBackend>(settings));
  auto& controller = world.CreateObject("rewarded").AddComponent<RewardedAdController>();
  panels->Listen(controller);
  engine::SceneObject& ad_panel = world.CreateObject("ad screen");
  ad_panel.SetActive(false);
  controller.object().AddComponent<AdScreen>().panel = &ad_panel;
  world.FlushCreated();
  ASSERT_TRUE(world.RunUntil([&] { return controller.IsReady(); }, 2.0f, kFrame));

  CaughtBall();
  panels->GetAChanceOnOut();
  EXPECT_FLOAT_EQ(ring->fill_amount(), 1.0f);
  float last = ring->fill_amount();
  for (int second = 1; second < static_cast<int>(RewardAdPanels::kOfferSeconds); ++second) {
    world.RunFrames(60, kFrame);
    SCOPED_TRACE(second);
    EXPECT_LT(ring->fill_amount(), last) << "the ring empties";
    EXPECT_NEAR(ring->fill_amount(), 1.0f - second / RewardAdPanels::kOfferSeconds, 0.02f);
    last = ring->fill_amount();
    ASSERT_TRUE(Ball::_ball) << "still offered";
  }
  world.RunFrames(70, kFrame);
  EXPECT_FALSE(Ball::_ball) << "the offer ran out";
  EXPECT_FALSE(panels->ChanceOffered());
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_FALSE(panels->ExtraChancePanel->active_self());
  EXPECT_TRUE(Raised(cricketeventType::Out));
  EXPECT_TRUE(log.Contains("the second-chance offer ran out"));

  // WATCH with a second left: the advertisement plays on past the offer's time, and pays.
  raised.clear();
  ASSERT_TRUE(world.RunUntil([&] { return controller.IsReady(); }, 2.0f, kFrame));
  CaughtBall();
  panels->GetAChanceOnOut();
  world.RunFrames(static_cast<int>((RewardAdPanels::kOfferSeconds - 1.0f) * 60.0f), kFrame);
  panels->SetRewardNum(3);
  controller.ShowAd();
  world.RunFrames(120, kFrame);
  EXPECT_TRUE(controller.IsShowing());
  EXPECT_TRUE(ad_panel.active_self()) << "the advertisement's screen is up";
  EXPECT_TRUE(Ball::_ball) << "the count waits for the advertisement";
  ASSERT_TRUE(world.RunUntil([&] { return !Ball::_ball; }, static_cast<float>(settings.show_duration), kFrame));
  EXPECT_TRUE(Raised(cricketeventType::NoBall));
  EXPECT_FALSE(Raised(cricketeventType::Out));
  world.RunFrames(2, kFrame);
  EXPECT_FALSE(ad_panel.active_self()) << "and gone with it";
}

// Offline (no advertisement has loaded) the offer cannot be taken up: it says so ("NO VIDEO AVAILABLE") and
// lets the dismissal stand after two real seconds, whatever the player presses meanwhile, instead of holding
// the match until he declines.
TEST_F(SecondChance, WithNoAdvertisementReadyTheOfferSaysSoAndTheDismissalStands) {
  auto& controller = world.CreateObject("rewarded").AddComponent<RewardedAdController>();
  panels->Listen(controller);
  world.FlushCreated();
  world.RunFrames(5, kFrame);
  CaughtBall();
  panels->GetAChanceOnOut();
  EXPECT_TRUE(panels->ExtraChancePanel->active_self());
  EXPECT_TRUE(panels->Failed->active_self()) << "it says why";
  panels->SetRewardNum(3);
  controller.ShowAd();  // WATCH
  EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet."));
  world.RunFrames(60, kFrame);
  EXPECT_TRUE(Ball::_ball) << "the offer stays up long enough to be read";
  EXPECT_NEAR(ring->fill_amount(), 0.5f, 0.02f) << "its ring counts down the two seconds";
  EXPECT_EQ(world.time_scale(), 0.0f);
  world.RunFrames(70, kFrame);
  EXPECT_FALSE(Ball::_ball);
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_FALSE(panels->ExtraChancePanel->active_self());
  EXPECT_TRUE(Raised(cricketeventType::Out));
  EXPECT_FALSE(Raised(cricketeventType::NoBall));
}

TEST_F(SecondChance, ALateRewardAfterDecliningLeavesTheNextBallAlone) {
  CaughtBall();
  panels->GetAChanceOnOut();
  decline->NoThanksFun();
  world.Step(kFrame);
  raised.clear();
  // The next ball is already in play when the late reward arrives, so a reward applied to
  // whichever ball is current would show up on it.
  Ball& next = world.CreateObject("next ball").AddComponent<Ball>();
  world.FlushCreated();
  panels->SetRewardNum(3);
  // Called directly, as if the advertisement had finished only now.
  panels->CheckAndGiveReward();
  world.Step(kFrame);
  EXPECT_TRUE(Ball::_ball);
  EXPECT_FALSE(next._balldata._noBall);
}

TEST_F(SecondChance, OtherRewardsPayWhatTheirNumberSays) {
  auto& coins = world.CreateObject("coins").AddComponent<CurrencyManager>();
  // Starting from nothing makes the balance equal to what the rewards paid.
  coins._CoinDefaultValue = 0;
  world.FlushCreated();
  panels->SetRewardNum(0);
  panels->CheckAndGiveReward();
  EXPECT_EQ(coins.GetCoins(), RewardAdPanels::kFreeCoins);
  EXPECT_TRUE(panels->Reward->active_self());
  world.set_time_scale(0.0f);  // the panel goes away in real time, frozen or not
  // 130 frames are a little over two seconds. The time scale stays at zero for the rest of the
  // test, so the failure panel below has to close in real time as well.
  world.RunFrames(130, kFrame);
  EXPECT_FALSE(panels->Reward->active_self());

  panels->SetRewardNum(4);
  panels->CheckAndGiveReward();
  EXPECT_EQ(store().GetInt(PrefsKeys::hasFreeSpin), 1);

  // A number with no reward behind it must pay nothing, so the balance is still the one payment
  // made for number 0.
  panels->SetRewardNum(9);
  panels->CheckAndGiveReward();
  EXPECT_EQ(coins.GetCoins(), RewardAdPanels::kFreeCoins);

  panels->NoAdAvailable();
  EXPECT_TRUE(panels->Failed->active_self());
  world.RunFrames(130, kFrame);
  EXPECT_FALSE(panels->Failed->active_self());
}

}  // namespace
