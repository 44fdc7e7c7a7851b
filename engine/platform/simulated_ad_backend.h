#pragma once
// A stand-in network for desktop play and tests: advertisements load after a short delay, "show" for a short
// time (the layer reports which one is on screen, so the game may draw a placeholder), then reward and close.
// Like a real network it reports a paid impression as each advertisement appears: a full-screen one when it
// goes on screen, a banner when it has loaded (it is on screen from then on).
// All times are real seconds, so a match frozen at time scale 0 still gets its rewarded advertisement.
#include <string>
#include <map>

#include "engine/platform/ad_backend.h"

namespace engine {

struct SimulatedAdSettings {
  double initialize_delay = 0.1;
  double load_delay = 0.5;
  double show_duration = 2.0;
  bool fill = true;          // false: every load fails with no fill
  bool show_fails = false;   // true: every show fails
  AdReward reward{"coins", 1.0};
  AdValue paid{12000, "USD", AdValuePrecision::Estimated};  // what each impression earns
};

class SimulatedAdBackend : public AdBackend {
 public:
  explicit SimulatedAdBackend(SimulatedAdSettings settings = {}) : settings_(std::move(settings)) {}
  SimulatedAdSettings& settings() { return settings_; }

  std::string_view name() const override { return "simulated"; }
  void Initialize() override;
  void Load(AdId id, const AdRequest& request) override;
  void Show(AdId id) override;
  void Destroy(AdId id) override;
  void Update(double real_seconds) override;

 private:
  struct Ad {
    AdFormat format = AdFormat::Interstitial;
    bool loaded = false;
    bool showing = false;
    double remaining = 0.0;  // until loaded, or until the showing ends
  };

  SimulatedAdSettings settings_;
  std::map<AdId, Ad> ads_;  // ordered, so simultaneous events come in the order of the requests
  double initialize_remaining_ = -1.0;  // negative: not initialising
};

}  // namespace engine
