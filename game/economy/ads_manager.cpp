/*
 * Loads and shows three advertisement formats through the platform's advertising layer, and opens
 * the start gate once the launch has nothing to wait for. Start-up initializes the layer, and its
 * callback starts the loads. A new load first destroys the previous handle of its format, and a
 * closed interstitial or app-open advertisement loads its successor. The first app-open load also
 * subscribes to foreground changes, which lead to a show attempt one real second later. The stored
 * switch is read again at each load and show, so setting it works without a restart.
 */
#include "game/economy/ads_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/advertising.h"
#include "engine/platform/platform_system.h"
#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"

engine::Advertising& AdsManager::ads() const { return world().GetSystem<engine::PlatformSystem>().ads(); }

// The handlers added to these callbacks may capture a bare this, so the object's alive token goes
// along as their owner.
engine::AdCallbacks AdsManager::Guarded() const {
  engine::AdCallbacks callbacks;
  callbacks.owner = object().alive_token();
  return callbacks;
}

void AdsManager::OnCreate() {
  if (instance && instance != this) {
    // Keeps OnStart from initializing the layer a second time, should it still run on the copy
    // being destroyed.
    duplicate_ = true;
    object().Destroy();
    return;
  }
  instance = this;
  object().KeepAcrossLoads();
}

void AdsManager::OnDestroy() {
  app_state_.Reset();
  // A duplicate being destroyed must leave the surviving manager's pointer alone.
  if (instance == this) instance = nullptr;
}

void AdsManager::OpenGate(const char* why) {
  if (!canStartGame) engine::Log::Debug(std::string("start gate open: ") + why);
  canStartGame = true;
}

void AdsManager::OnStart() {
  if (duplicate_) return;
  auto& platform = world().GetSystem<engine::PlatformSystem>();
  if (!platform.network().reachable()) {
    OpenGate("no network");
    return;
  }
  // Initialization may finish after this object is gone; the token is tested before the captured
  // this is touched.
  std::weak_ptr<void> alive = object().alive_token();
  ads().Initialize([this, alive] {
    if (alive.expired()) return;
    if (bShowBannerAtStart) RequestBanner();
    LoadInterstitialAd();
    LoadAppOnenAd();
  });
}

bool AdsManager::GetRedDog() const {
  return engine::KeyValueStore::Instance().GetInt(PrefsKeys::rrr, PrefsKeys::Fallback::rrr) == PrefsKeys::kFlagSet;
}

void AdsManager::REDDOG() {
  auto& store = engine::KeyValueStore::Instance();
  store.SetInt(PrefsKeys::rrr, PrefsKeys::kFlagSet);
  store.Flush();
  // Only the banner is taken down here. Interstitial and app-open advertisements already loaded
  // keep their handles, and their show methods refuse them from now on.
  CloseBannerAd();
}

// ---- banner ----

void AdsManager::RequestBanner() {
  if (GetRedDog()) return;
  if (bannerView) ads().Destroy(bannerView);
  engine::AdCallbacks callbacks = Guarded();
  callbacks.loaded = [] { engine::Log::Debug("Banner view loaded an ad."); };
  callbacks.load_failed = [](const engine::AdError& e) {
    engine::Log::Debug("Banner view failed to load an ad: " + e.message);
  };
  bannerView = ads().Load(
      engine::AdRequest{engine::AdFormat::Banner, UnitId(BannerAdId, testBannerAdId), BannerAdPosition},
      std::move(callbacks));
}

void AdsManager::CloseBannerAd() {
  if (!bannerView) return;
  engine::Log::Debug("Destroying banner view.");
  ads().Destroy(bannerView);
  bannerView = 0;
}

// ---- interstitial ----

void AdsManager::LoadInterstitialAd() {
  if (GetRedDog()) return;
  if (interstitialAd) {
    ads().Destroy(interstitialAd);
    interstitialAd = 0;
  }
  engine::AdCallbacks callbacks = Guarded();
  callbacks.loaded = [] { engine::Log::Debug("Interstitial ad loaded."); };
  callbacks.load_failed = [](const engine::AdError& e) {
    engine::Log::Debug("Interstitial ad failed to load: " + e.message);
  };
  callbacks.closed = [this] { LoadInterstitialAd(); };
  callbacks.show_failed = [this](const engine::AdError& e) {
    engine::Log::Debug("Interstitial ad failed to show: " + e.message);
    const float now = static_cast<float>(world().time().time);
    // With the delay at 3, a failure at 10 s reloads, one at 12 s does not, and one at 13.5 s does
    // again. A skipped reload is not made up later.
    if (now - lastCalledTime > delayInSeconds) {
      LoadInterstitialAd();
      lastCalledTime = now;
    }
  };
  interstitialAd = ads().Load(
      engine::AdRequest{engine::AdFormat::Interstitial, UnitId(InterstitialAdId, testInterstitialAdId)},
      std::move(callbacks));
}

void AdsManager::ShowInterstitialAd() {
  if (GetRedDog()) return;
  if (interstitialAd && ads().CanShow(interstitialAd) && ads().Show(interstitialAd)) return;
  engine::Log::Debug("Interstitial ad is not ready yet.");
}

// ---- app-open ----

void AdsManager::LoadAppOnenAd() {
  if (GetRedDog()) {
    OpenGate("advertisements are switched off");
    return;
  }
  if (appOpenAd) {
    ads().Destroy(appOpenAd);
    appOpenAd = 0;
  }
  engine::AdCallbacks callbacks = Guarded();
  callbacks.loaded = [this] {
    engine::Log::Debug("App open ad loaded.");
    // The lifetime counts from the moment the load completes, not from the request.
    _expireTime = engine::Clock::NowTicks() + TIMEOUT;
    // The flag is static, so the reload after each closing keeps the existing subscription instead
    // of making another.
    if (isFirstOpen) {
      isFirstOpen = false;
      app_state_ = ads().SubscribeAppState(
          [this](engine::AppState state) { OnAppState(state == engine::AppState::Foreground); });
    }
  };
  callbacks.load_failed = [this](const engine::AdError& e) {
    engine::Log::Debug("App open ad failed to load: " + e.message);
    OpenGate("the opening advertisement failed to load");
  };
  callbacks.closed = [this] {
    OpenGate("the opening advertisement closed");
    LoadAppOnenAd();
  };
  callbacks.show_failed = [this](const engine::AdError& e) {
    engine::Log::Debug("App open ad failed to show: " + e.message);
    OpenGate("the opening advertisement failed to show");
  };
  appOpenAd = ads().Load(engine::AdRequest{engine::AdFormat::AppOpen, UnitId(_AppOpenAdId, testAppOpenAdId)},
                         std::move(callbacks));
}

// The sequence receives the manager as a parameter because the lambda is a temporary: a capture
// would dangle after the wait, while parameters are copied into the coroutine frame.
void AdsManager::OnAppState(bool foreground) {
  if (!foreground) return;
  // Real seconds: the application may come back while a match is paused at time scale 0.
  StartSequence([](AdsManager* self) -> engine::Sequence {
    co_await engine::WaitReal(1.0f);
    self->ShowAppOpenAd();
  }(this));
}

void AdsManager::ShowAppOpenAd() {
  if (GetRedDog()) return;
  const bool fresh = engine::Clock::NowTicks() < _expireTime;
  // A successful show returns with the gate untouched; the closed or show_failed handler opens it
  // later.
  if (appOpenAd && fresh && ads().CanShow(appOpenAd) && ads().Show(appOpenAd)) return;
  engine::Log::Debug("App open ad is not ready yet.");
  // Nothing will be shown for this opening, so nothing may hold the launch back.
  OpenGate("no opening advertisement to show");
}
