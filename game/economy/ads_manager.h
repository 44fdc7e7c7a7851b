#pragma once
// Banner, interstitial and app-open advertisements, the stored switch that turns them off, and the start gate
// the loading screen waits on. One for the run: created in the first scene and kept across scene loads; a
// later copy removes itself.
//
// The launch never waits forever on the gate: every path on which no opening advertisement will be shown (no
// network, advertisements off, a failed load, a failed or impossible show) opens it.
#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/platform/ad_types.h"

namespace engine {
class Advertising;
}

class AdsManager : public engine::Component {
 public:
  // Unit identifiers per format; showTestAds picks the test set.
  std::string BannerAdId = "velmora/banner";
  std::string InterstitialAdId = "velmora/interstitial";
  std::string _AppOpenAdId = "velmora/app-open";
  std::string testBannerAdId = "test/banner";
  std::string testInterstitialAdId = "test/interstitial";
  std::string testAppOpenAdId = "test/app-open";
  bool showTestAds = false;
  engine::BannerPosition BannerAdPosition = engine::BannerPosition::Bottom;
  bool bShowBannerAtStart = false;

  // The start gate: opens once and stays open.
  bool canStartGame = false;
  // Throttle for reloading an interstitial that failed to show (seconds of game time).
  float lastCalledTime = 0.0f;
  float delayInSeconds = 3.0f;
  // Lifetime of a loaded app-open advertisement, and when the current one expires (clock ticks).
  std::uint64_t TIMEOUT = 4ULL * 3600ULL * engine::Clock::kTicksPerSecond;
  std::uint64_t _expireTime = 0;

  engine::AdId bannerView = 0;
  engine::AdId interstitialAd = 0;
  engine::AdId appOpenAd = 0;

  static inline AdsManager* instance = nullptr;
  static inline bool isFirstOpen = true;

  void RequestBanner();
  void CloseBannerAd();
  void LoadInterstitialAd();
  void ShowInterstitialAd();
  void LoadAppOnenAd();
  void ShowAppOpenAd();
  // Switches banner, interstitial and app-open advertisements off for good (rewarded ones stay).
  void REDDOG();
  bool GetRedDog() const;

  // What the loading screen asks. Without an advertising layer there is nothing to wait for.
  static bool StartGateOpen() { return instance == nullptr || instance->canStartGame; }
  // The interstitial the match and menus ask for at their navigation points, when there is a manager.
  static void RequestInterstitial() {
    if (instance) instance->ShowInterstitialAd();
  }
  static void ResetStatics() {
    instance = nullptr;
    isFirstOpen = true;
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Advertising& ads() const;
  const std::string& UnitId(const std::string& production, const std::string& test) const {
    return showTestAds ? test : production;
  }
  engine::AdCallbacks Guarded() const;
  void OnAppState(bool foreground);
  void OpenGate(const char* why);

  engine::Subscription app_state_;
  bool duplicate_ = false;
};
