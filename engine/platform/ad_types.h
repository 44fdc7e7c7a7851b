#pragma once
// The vocabulary of the advertising layer: formats, requests, results and the callbacks a caller gives for one
// advertisement.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Names one loaded or loading advertisement; 0 is none. Ids are never reused in a run.
using AdId = std::uint64_t;

enum class AdFormat { Banner, Interstitial, AppOpen, Rewarded };
std::string_view ToString(AdFormat format);

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AdState {
  None,     // no such advertisement: never loaded, or destroyed
  Loading,
  Loaded,   // ready to show (a banner: on screen unless hidden)
  Failed,   // failed to load or to show; load another
  Showing,  // a full-screen advertisement is on screen
  Closed,   // shown and dismissed; each advertisement shows once
};
std::string_view ToString(AdState state);

struct AdRequest {
  AdFormat format = AdFormat::Interstitial;
  std::string unit_id{};  // configuration, per format
  BannerPosition position = BannerPosition::Bottom;
};

struct AdError {
  std::string message{};
  int code = 0;
};

struct AdReward {
  std::string type{};
  double amount = 0.0;
};

// How far the network vouches for a paid value.
enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };

// What the network says one impression earned, as networks report it: whole millionths of the currency unit,
// so no rounding creeps into sums.
struct AdValue {
  std::int64_t value_micros = 0;
  std::string currency_code{};  // ISO 4217, "USD"
  AdValuePrecision precision = AdValuePrecision::Unknown;
};

// Delivered on the game thread during the frame, never from inside the call that caused them.
struct AdCallbacks {
  std::function<void()> loaded;
  std::function<void(const AdError&)> load_failed;
  std::function<void(const AdError&)> show_failed;
  std::function<void()> closed;
  std::function<void(const AdReward&)> rewarded;  // rewarded advertisements only, at most once per showing
  // The network counted a paid impression (any format). A report that comes while a full-screen advertisement
  // is on screen waits until it leaves the screen: it comes after the reward or the failure to show, and just
  // before closed. So a caller may load the next advertisement here without cutting the showing, its reward or
  // the news of its failure short.
  std::function<void(const AdValue&)> paid;
  // When set, callbacks are dropped once this expires: give it the owning object's alive token so a callback
  // never reaches a destroyed component.
  std::weak_ptr<void> owner;
};

// What a back end reports about an advertisement (or, with id 0, about initialisation).
struct AdEvent {
  enum class Kind { Initialized, Loaded, LoadFailed, ShowFailed, Rewarded, Paid, Closed };
  Kind kind = Kind::Initialized;
  AdId id = 0;
  AdError error{};
  AdReward reward{};
  AdValue value{};  // Paid
};

}  // namespace engine
