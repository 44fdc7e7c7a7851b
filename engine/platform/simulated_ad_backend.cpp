#include "engine/platform/simulated_ad_backend.h"

#include <vector>

namespace engine {

void SimulatedAdBackend::Initialize() { initialize_remaining_ = settings_.initialize_delay; }

void SimulatedAdBackend::Load(AdId id, const AdRequest& request) {
  ads_[id] = Ad{request.format, false, false, settings_.load_delay};
}

void SimulatedAdBackend::Show(AdId id) {
  const auto it = ads_.find(id);
  if (it == ads_.end() || !it->second.loaded || it->second.showing) return;
  if (settings_.show_fails) {
    ads_.erase(it);
    Post(AdEvent{AdEvent::Kind::ShowFailed, id, AdError{"the simulated advertisement failed to show", 1}});
    return;
  }
  it->second.showing = true;
  it->second.remaining = settings_.show_duration;
}

void SimulatedAdBackend::Destroy(AdId id) { ads_.erase(id); }

void SimulatedAdBackend::Update(double real_seconds) {
  if (initialize_remaining_ >= 0 && (initialize_remaining_ -= real_seconds) <= 1e-9) {
    initialize_remaining_ = -1.0;
    Post(AdEvent{AdEvent::Kind::Initialized});
  }
  std::vector<AdId> finished;
  for (auto& [id, ad] : ads_) {
    if (ad.loaded && !ad.showing) continue;
    ad.remaining -= real_seconds;
    if (ad.remaining > 1e-9) continue;
    if (!ad.loaded) {
      if (settings_.fill) {
        ad.loaded = true;
        Post(AdEvent{AdEvent::Kind::Loaded, id});
      } else {
        finished.push_back(id);
        Post(AdEvent{AdEvent::Kind::LoadFailed, id, AdError{"no fill", 3}});
      }
    } else {
      if (ad.format == AdFormat::Rewarded) Post(AdEvent{AdEvent::Kind::Rewarded, id, {}, settings_.reward});
      Post(AdEvent{AdEvent::Kind::Closed, id});
      finished.push_back(id);
    }
  }
  for (AdId id : finished) ads_.erase(id);
}

}  // namespace engine
