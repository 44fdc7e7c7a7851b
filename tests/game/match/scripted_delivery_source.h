#pragma once
// Stands in for the bowler, the bat, the fielders and the keeper in whole-match tests: it answers every new
// delivery with a finished ball whose record a seeded mix decides (dots, runs, boundaries, extras and every
// kind of dismissal), and hands it to scoring the way the real ball does, by removing it.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/sequence.h"

class ScriptedDeliverySource : public engine::Component {
 public:
  enum class Outcome { Dot, Single, Two, Three, Four, Six, Wide, NoBallRuns, Bowled, Caught, Lbw, RunOut };

  explicit ScriptedDeliverySource(std::uint64_t seed) : random_(seed) {}

  // How many deliveries of each kind were bowled.
  const std::map<Outcome, int>& bowled() const { return bowled_; }
  int deliveries() const { return deliveries_; }
  static const char* Name(Outcome o);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  Outcome Draw();
  engine::Sequence Deliver();

  engine::Random random_;
  engine::Subscription new_ball_;
  std::map<Outcome, int> bowled_;
  int deliveries_ = 0;
};
