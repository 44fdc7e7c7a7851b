/*
 * Keeps one rewarded advertisement loaded and passes its outcome on as events. Loading begins at
 * start, or three seconds later if asked, and begins again when an advertisement closes or reports
 * being paid. A reward raises OnReward and a failed show raises OnAdFailed, which RewardAdPanels
 * listens to.
 */
#include "game/economy/rewarded_ad_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/advertising.h"
#include "engine/platform/platform_system.h"
#include "game/economy/ads_manager.h"

engine::Advertising& RewardedAdController::ads() const {
  return world().GetSystem<engine::PlatformSystem>().ads();
}

void RewardedAdController::OnStart() {
  if (shouldWaitBeforeLoading) {
    Invoke("LoadAd", 3.0f, [this] { LoadAd(); });
  } else {
    LoadAd();
  }
}

void RewardedAdController::OnDestroy() { DestroyAd(); }

void RewardedAdController::DestroyAd() {
  // A handle of 0 means that no advertisement is held.
  if (!rewardedAd) return;
  ads().Destroy(rewardedAd);
  rewardedAd = 0;
}

void RewardedAdController::LoadAd() {
  // The old handle is released first, so repeated loads, as when both closed and paid arrive,
  // never leave one behind.
  DestroyAd();
  const bool test = AdsManager::instance && AdsManager::instance->showTestAds;
  engine::AdCallbacks callbacks;
  // The callbacks below capture a bare this, so the request carries a token tied to the owning
  // object's life.
  callbacks.owner = object().alive_token();
  callbacks.loaded = [] { engine::Log::Debug("Rewarded ad loaded."); };
  callbacks.load_failed = [](const engine::AdError& e) {
    engine::Log::Debug("Rewarded ad failed to load: " + e.message);
  };
  callbacks.rewarded = [this](const engine::AdReward&) { OnReward.Raise(); };
  callbacks.closed = [this] { LoadAd(); };
  // The layer holds a paid report until the advertisement has left the screen, so this never ends a showing.
  callbacks.paid = [this](const engine::AdValue&) { LoadAd(); };
  callbacks.show_failed = [this](const engine::AdError& e) {
    engine::Log::Debug("Rewarded ad failed to show: " + e.message);
    OnAdFailed.Raise();
  };
  rewardedAd = ads().Load(engine::AdRequest{engine::AdFormat::Rewarded, test ? testRewardedId : _RewardedAdId},
                          std::move(callbacks));
}

bool RewardedAdController::IsReady() const { return rewardedAd && ads().CanShow(rewardedAd); }

bool RewardedAdController::IsShowing() const { return rewardedAd && ads().showing() == rewardedAd; }

void RewardedAdController::ShowAd() {
  if (IsReady() && ads().Show(rewardedAd)) return;
  engine::Log::Debug("Rewarded ad is not ready yet.");
}
