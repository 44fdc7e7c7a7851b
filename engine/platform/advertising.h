#pragma once
// The game's advertising layer: initialisation; banner, interstitial, app-open and rewarded advertisements with
// load, show and destroy; their loaded, failed, closed, reward and paid callbacks; and the application's
// foreground notifications. What serves the advertisements is a back end (offline, simulated, or a network's SDK).
//
// Every callback is delivered by Update, which the frame loop calls once per frame on the game thread, never
// from inside Load, Show or Destroy; so a callback may load, show or destroy freely. Events a callback causes
// arrive in a later frame.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/platform/ad_backend.h"

namespace engine {

enum class AppState { Foreground, Background };

class Advertising {
 public:
  // With no back end given, the offline one.
  explicit Advertising(std::unique_ptr<AdBackend> backend = nullptr);
  ~Advertising();
  Advertising(const Advertising&) = delete;
  Advertising& operator=(const Advertising&) = delete;

  // Every advertisement of the old back end is forgotten, with no further callbacks.
  template <typename T>
  T& SetBackend(std::unique_ptr<T> backend) {
    T& ref = *backend;
    ReplaceBackend(std::move(backend));
    return ref;
  }
  AdBackend& backend() { return *backend_; }

  // on_ready runs in a frame once the back end is ready (at once in the next frame if it already is).
  void Initialize(std::function<void()> on_ready = {});
  bool initialized() const { return initialized_; }

  // Starts loading a new advertisement; its callbacks follow in later frames.
  AdId Load(AdRequest request, AdCallbacks callbacks);
  // A full-screen advertisement goes on screen if it is loaded and nothing else is showing; a banner that is
  // loaded becomes visible. False, with a log line, otherwise: nothing happens and no callback follows.
  bool Show(AdId id);
  // Takes a banner off the screen until it is shown again.
  void Hide(AdId id);
  // Forgets the advertisement, on screen or not; no callback of it runs after this.
  void Destroy(AdId id);

  AdState state(AdId id) const;
  bool IsLoaded(AdId id) const { return state(id) == AdState::Loaded; }
  bool CanShow(AdId id) const;
  // The full-screen advertisement on screen, or 0: the game may draw a placeholder for it.
  AdId showing() const { return showing_; }
  bool IsBannerVisible(AdId id) const;

  // The platform reports the application coming to the foreground or going to the background. A new
  // subscriber is told the current state in the next frame, so one that subscribes during start-up still hears
  // that the application is in the foreground.
  [[nodiscard]] Subscription SubscribeAppState(std::function<void(AppState)> handler);
  void NotifyAppState(AppState state);
  AppState app_state() const { return app_state_; }

  // Once per frame, with the frame's real seconds.
  void Update(double real_seconds);

 private:
  struct Ad {
    AdRequest request;
    AdCallbacks callbacks;
    AdState state = AdState::Loading;
    bool guarded = false;  // callbacks.owner was set
    bool rewarded = false;
    bool hidden = false;
    std::vector<AdValue> paid_while_showing;  // delivered once it leaves the screen
  };
  struct Pending {
    std::function<void(AppState)> handler;  // empty: for every subscriber
    std::shared_ptr<bool> alive;
    AppState state;
  };

  void ReplaceBackend(std::unique_ptr<AdBackend> backend);
  void Connect();
  void Deliver(const AdEvent& event);
  // The advertisement, if it still exists and its owner is alive.
  Ad* Reachable(AdId id);
  Ad* Find(AdId id);
  const Ad* Find(AdId id) const;

  std::unique_ptr<AdBackend> backend_;
  std::shared_ptr<std::vector<AdEvent>> queue_;  // shared with the back end's poster
  std::unordered_map<AdId, Ad> ads_;
  AdId next_id_ = 1;
  AdId showing_ = 0;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::function<void()>> on_ready_;

  AppState app_state_ = AppState::Foreground;
  Event<AppState> app_state_changed_;
  std::vector<Pending> app_notices_;
};

}  // namespace engine
