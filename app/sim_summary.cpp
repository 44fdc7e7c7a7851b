/*
 * Adds up plain counts from each match's record and works out averages and percentages only when
 * they are asked for. No record is kept, so a long run costs no more memory than a short one,
 * apart from one map entry per distinct dismissal text. Text takes its figures from the same
 * public methods that callers can use.
 */
#include "app/sim_summary.h"

#include <cstdio>
#include <vector>

namespace app {

namespace {

// Converts before dividing, so 1 of 4 at scale 100 gives 25.0 instead of an integer 0; an empty
// whole gives 0.
double Ratio(std::int64_t part, std::int64_t whole, double scale = 1.0) {
  return whole > 0 ? scale * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

std::string Fixed1(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

// The card's status texts as a scorer names the dismissal, in the order the summary lists them.
struct Kind {
  const char* status;
  const char* name;
};
constexpr Kind kKinds[] = {{"B", "bowled"}, {"C", "caught"}, {"LBW", "leg-before"}, {"Run out", "run out"}};

}  // namespace

void SimSummary::Add(const MatchRecord& record) {
  ++matches_;
  for (std::size_t k = 0; k < record.innings.size(); ++k) {
    const InningsRecord& in = record.innings[k];
    // Counted apart from matches_, so a record without innings does not pull the first-innings
    // average down.
    if (k == 0) {
      ++first_innings_;
      first_innings_total_ += in.total;
    }
    ++innings_;
    wickets_ += in.wickets;
    for (const BallRecord& b : in.balls) {
      ++deliveries_;
      legal_ += b.legal ? 1 : 0;
      // A legal ball that brought an extra is no dot, even with no runs to the batsman.
      dots_ += b.legal && b.runs == 0 && b.extras == 0 ? 1 : 0;
      fours_ += b.boundary == 4 ? 1 : 0;
      sixes_ += b.boundary == 6 ? 1 : 0;
      // Counts deliveries, not runs: a ball marked both wide and no-ball adds one.
      wides_and_no_balls_ += b.wide || b.no_ball ? 1 : 0;
      timed_out_ += b.timed_out ? 1 : 0;
      if (!b.dismissal.empty()) ++dismissals_[b.dismissal];
    }
  }
}

double SimSummary::AverageFirstInningsTotal() const { return Ratio(first_innings_total_, first_innings_); }
double SimSummary::WicketsPerInnings() const { return Ratio(wickets_, innings_); }
double SimSummary::DotPercent() const { return Ratio(dots_, legal_, 100.0); }
double SimSummary::BoundaryPercent() const { return Ratio(fours_ + sixes_, legal_, 100.0); }
double SimSummary::SixShare() const { return Ratio(sixes_, fours_ + sixes_, 100.0); }
double SimSummary::ExtrasPercent() const { return Ratio(wides_and_no_balls_, deliveries_, 100.0); }
double SimSummary::TimedOutPercent() const { return Ratio(timed_out_, deliveries_, 100.0); }

std::string SimSummary::Text() const {
  std::string out = "summary of " + std::to_string(matches_) + (matches_ == 1 ? " match" : " matches") + ", " +
                    std::to_string(innings_) + " innings, " + std::to_string(deliveries_) + " deliveries (" +
                    std::to_string(legal_) + " legal)\n";
  const auto line = [&out](const char* label, const std::string& value) {
    std::string cell = label;
    // Pads the label so the values line up; a label longer than 26 characters would be cut.
    cell.resize(26, ' ');
    out += "  " + cell + value + "\n";
  };
  line("first-innings total", Fixed1(AverageFirstInningsTotal()) + " on average");
  line("wickets per innings", Fixed1(WicketsPerInnings()));
  line("dot balls", Fixed1(DotPercent()) + " % of legal balls");
  line("fours and sixes", Fixed1(BoundaryPercent()) + " % of legal balls (" + std::to_string(fours_) + " fours, " +
                              std::to_string(sixes_) + " sixes: sixes " + Fixed1(SixShare()) + " % of them)");
  line("wides and no-balls", Fixed1(ExtrasPercent()) + " % of deliveries");
  line("ended by the time-out", Fixed1(TimedOutPercent()) + " % of deliveries");
  std::string kinds;
  for (const Kind& kind : kKinds) {
    const auto it = dismissals_.find(kind.status);
    // The listed kinds are printed even at zero, so the line keeps its shape from run to run.
    kinds += (kinds.empty() ? "" : ", ") + std::string(kind.name) + " " +
             std::to_string(it == dismissals_.end() ? 0 : it->second);
  }
  // Statuses outside kKinds follow in quotes, in the map's sorted order, so no dismissal is
  // dropped: two "B" and one "X" give bowled 2, caught 0, leg-before 0, run out 0, "X" 1.
  for (const auto& [status, count] : dismissals_) {
    bool known = false;
    for (const Kind& kind : kKinds) known = known || status == kind.status;
    if (!known) kinds += ", \"" + status + "\" " + std::to_string(count);
  }
  line("dismissals", kinds);
  return out;
}

}  // namespace app
