#pragma once
// No advertising network: initialisation succeeds, every load fails with a reason, so nothing is ever ready,
// shown or rewarded. The default wherever no network SDK exists.
#include "engine/platform/ad_backend.h"

namespace engine {

class OfflineAdBackend : public AdBackend {
 public:
  static constexpr std::string_view kReason = "no advertisements are available offline";

  std::string_view name() const override { return "offline"; }
  void Initialize() override { Post(AdEvent{AdEvent::Kind::Initialized}); }
  void Load(AdId id, const AdRequest& /*request*/) override {
    Post(AdEvent{AdEvent::Kind::LoadFailed, id, AdError{std::string(kReason), 3}});
  }
  void Show(AdId /*id*/) override {}
  void Destroy(AdId /*id*/) override {}
  void Update(double /*real_seconds*/) override {}
};

}  // namespace engine
