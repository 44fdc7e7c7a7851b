#pragma once
// Stands in for the bowler, the bat, the fielders and the keeper in whole-match tests: it answers every new
// delivery with a finished ball whose record a seeded mix decides (dots, runs, boundaries, extras and every
// kind of dismissal), and hands it to scoring the way the real ball does, by removing it.
//
// It keeps the real bowler's timing, which the over end depends on: the bowler (the scene's Bowler) stands
// ready while the delivery is being announced, leaves his mark when the run-up starts, a moment after the
// announcement, and is only ready again when the next delivery is announced and he is re-read
// (Bowler::CheckBowler). So the end of an over waits for the next announcement, and the end of an innings'
// last over for the next innings' first bowler.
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
  // Usual: roughly what a limited-overs innings looks like. Collapse: mostly wickets, so that a side can be
  // all out in mid-over within a few overs. Slog: mostly boundaries, so that a few overs pass 50 and 100.
  enum class Mix { Usual, Collapse, Slog };

  // Seconds from the announcement to the start of the run-up, and from there to the release.
  static constexpr float kAtTheMark = 0.5f;
  static constexpr float kRunUp = 0.5f;

  explicit ScriptedDeliverySource(std::uint64_t seed, Mix mix = Mix::Usual) : random_(seed), mix_(mix) {}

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
  Mix mix_;
  engine::Subscription new_ball_;
  std::map<Outcome, int> bowled_;
  int deliveries_ = 0;
};
