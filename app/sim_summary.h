#pragma once
// The aggregate figures of a simulation run, gathered match by match from the records.
#include <cstdint>
#include <map>
#include <string>

#include "game/autoplay/match_record.h"

namespace app {

class SimSummary {
 public:
  void Add(const MatchRecord& record);
  std::string Text() const;

  int matches() const { return matches_; }
  // Percentages and averages; 0 when there is nothing to divide by.
  double AverageFirstInningsTotal() const;
  double WicketsPerInnings() const;
  double DotPercent() const;         // of legal balls
  double BoundaryPercent() const;    // fours and sixes, of legal balls
  double SixShare() const;           // sixes, of fours and sixes, in %
  double ExtrasPercent() const;      // wides and no-balls, of deliveries
  double TimedOutPercent() const;    // of deliveries
  // Dismissals by the card's status text ("B", "C", "LBW", "Run out", ...).
  const std::map<std::string, int>& dismissals() const { return dismissals_; }

 private:
  int matches_ = 0;
  std::int64_t first_innings_ = 0;
  std::int64_t first_innings_total_ = 0;
  std::int64_t innings_ = 0;
  std::int64_t wickets_ = 0;
  std::int64_t deliveries_ = 0;
  std::int64_t legal_ = 0;
  std::int64_t dots_ = 0;
  std::int64_t fours_ = 0;
  std::int64_t sixes_ = 0;
  std::int64_t wides_and_no_balls_ = 0;
  std::int64_t timed_out_ = 0;
  std::map<std::string, int> dismissals_;
};

}  // namespace app
