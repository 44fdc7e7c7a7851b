#include "game/economy/rewarded_ad_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/scripted_ad_backend.h"
#include "engine/platform/simulated_ad_backend.h"
#include "game/economy/ads_manager.h"
#include "tests/support/frame_times.h"

namespace {

using engine::AdId;

class RewardedAds : public ::testing::Test {
 protected:
  RewardedAds() {
    AdsManager::ResetStatics();
    controller = &world.CreateObject("rewarded").AddComponent<RewardedAdController>();
    reward_ = controller->OnReward.Subscribe([this] { ++rewards; });
    failure_ = controller->OnAdFailed.Subscribe([this] { ++failures; });
  }
  // Lets the controller start (and make its first load) before the test picks the network.
  void Start() { world.Step(kFrame); }
  ~RewardedAds() override { AdsManager::ResetStatics(); }

  engine::Advertising& ads() { return world.GetSystem<engine::PlatformSystem>().ads(); }

  engine::Log::Capture log;
  engine::World world;
  RewardedAdController* controller = nullptr;
  int rewards = 0;
  int failures = 0;

 private:
  engine::Subscription reward_;
  engine::Subscription failure_;
};

TEST_F(RewardedAds, WhatTheNetworkReportsDecidesBetweenReloadAndFailure) {
  struct Case {
    const char* network;  // before the show: P paid; after it: R reward, P paid, C closed, F failed to show
    bool shown;
    int rewards, failures;
    bool reloads;
  };
  const Case cases[] = {
      {"RC", true, 1, 0, true},    // a network without paid reports
      {"PRC", true, 1, 0, true},   // paid as it appears: held until it has been watched, then one reload
      {"RPC", true, 1, 0, true},
      {"P", false, 0, 0, true},    // paid while it waits to be shown
      {"F", true, 0, 1, false},    // a failed show only reports
      {"PF", true, 0, 1, true},    // paid, then failed: the failure is still heard, and the paid reloads
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    auto& net = ads().SetBackend(std::make_unique<engine::ScriptedAdBackend>());
    rewards = failures = 0;
    controller->LoadAd();
    const AdId first = controller->rewardedAd;
    ASSERT_EQ(net.loads().size(), 1u);
    EXPECT_EQ(net.loads()[0].second.unit_id, controller->_RewardedAdId);
    net.Loaded(first);
    world.Step(kFrame);
    ASSERT_TRUE(controller->IsReady());
    if (c.shown) controller->ShowAd();

    for (const char* step = c.network; *step; ++step) {
      switch (*step) {
        case 'P': net.Paid(first, {8000, "USD", engine::AdValuePrecision::Estimated}); break;
        case 'R': net.Rewarded(first, {"coins", 1}); break;
        case 'C': net.Closed(first); break;
        case 'F': net.ShowFailed(first, "gone"); break;
      }
    }
    EXPECT_EQ(controller->rewardedAd, first) << "nothing happens outside the frame loop";
    world.Step(kFrame);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(failures, c.failures);
    if (c.reloads) {
      ASSERT_EQ(net.loads().size(), 2u) << "one reload, however many reports asked for one";
      EXPECT_EQ(controller->rewardedAd, net.loads()[1].first);
      EXPECT_EQ(ads().state(first), engine::AdState::None) << "the old one is let go";
    } else {
      EXPECT_EQ(net.loads().size(), 1u);
      EXPECT_EQ(controller->rewardedAd, first);
    }
  }
}

TEST_F(RewardedAds, TheSimulatedNetworkRewardsOnceAndHasTheNextOneReady) {
  auto& sim = ads().SetBackend(std::make_unique<engine::SimulatedAdBackend>());
  Start();
  const AdId first = controller->rewardedAd;
  const auto ready = [this] { return controller->IsReady(); };
  world.RunUntil(ready, 2.0f, kFrame);
  ASSERT_TRUE(controller->IsReady());
  world.set_time_scale(0);  // the second-chance offer freezes the match while the player watches
  controller->ShowAd();
  const auto reloaded = [&] { return controller->rewardedAd != first; };
  world.RunUntil(reloaded, static_cast<float>(sim.settings().show_duration) + 1.0f, kFrame);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(failures, 0);
  ASSERT_NE(controller->rewardedAd, first);
  EXPECT_EQ(ads().showing(), 0u);
  EXPECT_TRUE(world.RunUntil(ready, static_cast<float>(sim.settings().load_delay) + 0.1f, kFrame))
      << "the next advertisement is there for the next offer";
  EXPECT_EQ(rewards, 1);
}

}  // namespace
