/*
 * Turns advertising enum values into lower-case words for messages; the views point at string
 * literals, so they never dangle.
 */
#include "engine/platform/ad_types.h"

namespace engine {

std::string_view ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::AppOpen: return "app-open";
    case AdFormat::Rewarded: return "rewarded";
  }
  // Reached only by a value outside the enumerators, such as one from a cast.
  return "unknown";
}

std::string_view ToString(AdState state) {
  switch (state) {
    case AdState::None: return "none";
    case AdState::Loading: return "loading";
    case AdState::Loaded: return "loaded";
    case AdState::Failed: return "failed";
    case AdState::Showing: return "showing";
    case AdState::Closed: return "closed";
  }
  return "unknown";
}

}  // namespace engine
