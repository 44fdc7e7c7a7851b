#pragma once
// A network driven by hand, for tests: it writes down what the layer asks of it and reports only what it is
// told to, when it is told to, in any order a real network might choose.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ad_backend.h"

namespace engine {

class ScriptedAdBackend : public AdBackend {
 public:
  std::string_view name() const override { return "scripted"; }
  void Initialize() override { Report(AdEvent::Kind::Initialized, 0); }
  void Load(AdId id, const AdRequest& request) override { loads_.emplace_back(id, request); }
  void Show(AdId id) override { shows_.push_back(id); }
  void Destroy(AdId id) override { destroyed_.push_back(id); }
  void Update(double /*real_seconds*/) override {}

  // Each reaches the callbacks in the layer's next Update.
  void Loaded(AdId id) { Report(AdEvent::Kind::Loaded, id); }
  void Closed(AdId id) { Report(AdEvent::Kind::Closed, id); }
  void Rewarded(AdId id, AdReward reward) {
    AdEvent e = Make(AdEvent::Kind::Rewarded, id);
    e.reward = std::move(reward);
    Post(std::move(e));
  }
  void Paid(AdId id, AdValue value) {
    AdEvent e = Make(AdEvent::Kind::Paid, id);
    e.value = std::move(value);
    Post(std::move(e));
  }
  void ShowFailed(AdId id, std::string message) {
    AdEvent e = Make(AdEvent::Kind::ShowFailed, id);
    e.error.message = std::move(message);
    Post(std::move(e));
  }

  const std::vector<std::pair<AdId, AdRequest>>& loads() const { return loads_; }
  const std::vector<AdId>& shows() const { return shows_; }
  const std::vector<AdId>& destroyed() const { return destroyed_; }

 private:
  // Field by field: g++ 12 misreads brace-initialised temporaries of AdEvent as partly uninitialised.
  static AdEvent Make(AdEvent::Kind kind, AdId id) {
    AdEvent e;
    e.kind = kind;
    e.id = id;
    return e;
  }
  void Report(AdEvent::Kind kind, AdId id) { Post(Make(kind, id)); }

  std::vector<std::pair<AdId, AdRequest>> loads_;
  std::vector<AdId> shows_;
  std::vector<AdId> destroyed_;
};

}  // namespace engine
