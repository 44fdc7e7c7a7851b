/*
 * Plays each advertisement as a countdown kept in ads_. Load starts the clock, Update runs it down
 * and posts Loaded or LoadFailed, Show starts it again for the showing, and Update then posts
 * Closed and drops the entry. Time passes only through Update, so without it nothing loads or
 * closes.
 */
#include "engine/platform/simulated_ad_backend.h"

#include <vector>

namespace engine {

namespace {
// Built field by field: g++ 12 misreads brace-initialised temporaries of this type as partly uninitialised.
AdEvent MakeEvent(AdEvent::Kind kind, AdId id = 0, std::string error = {}, int code = 0, AdReward reward = {}) {
  AdEvent e;
  e.kind = kind;
  e.id = id;
  e.error.message = std::move(error);
  e.error.code = code;
  e.reward = std::move(reward);
  return e;
}

AdEvent PaidEvent(AdId id, const AdValue& value) {
  AdEvent e = MakeEvent(AdEvent::Kind::Paid, id);
  e.value = value;
  return e;
}
}  // namespace

void SimulatedAdBackend::Initialize() { initialize_remaining_ = settings_.initialize_delay; }

void SimulatedAdBackend::Load(AdId id, const AdRequest& request) {
  // Loading an id again replaces its entry, even one already loaded or showing, and starts the
  // delay afresh.
  ads_[id] = Ad{request.format, false, false, settings_.load_delay};
}

void SimulatedAdBackend::Show(AdId id) {
  const auto it = ads_.find(id);
  if (it == ads_.end() || !it->second.loaded || it->second.showing) return;
  if (settings_.show_fails) {
    // A failed show uses the advertisement up: the id has to be loaded again before another Show
    // has any effect.
    ads_.erase(it);
    Post(MakeEvent(AdEvent::Kind::ShowFailed, id, "the simulated advertisement failed to show", 1));
    return;
  }
  it->second.showing = true;
  it->second.remaining = settings_.show_duration;
  Post(PaidEvent(id, settings_.paid));
}

void SimulatedAdBackend::Destroy(AdId id) { ads_.erase(id); }

void SimulatedAdBackend::Update(double real_seconds) {
  if (initialize_remaining_ >= 0 && (initialize_remaining_ -= real_seconds) <= 1e-9) {
    // Back to negative, so Initialized is posted once per Initialize.
    initialize_remaining_ = -1.0;
    Post(MakeEvent(AdEvent::Kind::Initialized));
  }
  std::vector<AdId> finished;
  for (auto& [id, ad] : ads_) {
    // Loaded but not yet shown: the clock stands still until Show.
    if (ad.loaded && !ad.showing) continue;
    ad.remaining -= real_seconds;
    // The margin absorbs rounding: 0.5 less five steps of 0.1 leaves about 3e-17, which would
    // otherwise cost one more frame.
    if (ad.remaining > 1e-9) continue;
    if (!ad.loaded) {
      if (settings_.fill) {
        ad.loaded = true;
        Post(MakeEvent(AdEvent::Kind::Loaded, id));
        if (ad.format == AdFormat::Banner) Post(PaidEvent(id, settings_.paid));
      } else {
        finished.push_back(id);
        Post(MakeEvent(AdEvent::Kind::LoadFailed, id, "no fill", 3));
      }
    } else {
      if (ad.format == AdFormat::Rewarded) Post(MakeEvent(AdEvent::Kind::Rewarded, id, {}, 0, settings_.reward));
      Post(MakeEvent(AdEvent::Kind::Closed, id));
      finished.push_back(id);
    }
  }
  // Erased after the walk, since erasing the current entry inside the loop would invalidate its
  // iterator.
  for (AdId id : finished) ads_.erase(id);
}

}  // namespace engine
