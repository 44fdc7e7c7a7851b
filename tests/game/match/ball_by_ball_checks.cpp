/*
 * Follows a match as it is played, keeps its own score, and records a finding where the strike,
 * bowlers, cards, innings end, target text or celebrated marks disagree with it. A new ball opens
 * an innings when the number changes, the release tests strike and bowler and takes a snapshot,
 * and the finished ball is copied. That copy is judged at the end of the frame, or sooner if the
 * innings ends or Finish is called. Judging moves the expected striker and the legal ball count,
 * which the next release is held against. Finish comes last, because only it compares the marks.
 */
#include "ball_by_ball_checks.h"

#include <cstdio>

#include "engine/core/world.h"

#include "engine/ui/text.h"
#include "game/batting/batsman_controller.h"
#include "game/core/delivery_events.h"
#include "game/core/innings_state.h"
#include "game/core/score_events.h"
#include "game/match/match_manager.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/score_card_manager.h"

namespace {

constexpr int kMark = 50;

const char* EndOf(bool on_strike) { return on_strike ? "striker's" : "non-striker's"; }

// What the delivery was, as a scorer would say it.
std::string Describe(const BallData& d) {
  std::string s;
  if (d._noBall) s += "no-ball, ";
  // A ball flagged wide that the bat touched is not called a wide here, the same rule Judge uses
  // to decide whether it is legal.
  if (d._wideball && !d.hitbyBat) s += "wide, ";
  if (d.hitbyBoundry) {
    // The score to add includes the no-ball's extra run, so a no-ball hit for four carries 5 and
    // reads "4 to the boundary".
    s += std::to_string(d._ScoreToAdd - (d._noBall ? 1 : 0)) + " to the boundary";
  } else {
    s += std::to_string(d.runningScore) + " run" + (d.runningScore == 1 ? "" : "s");
  }
  if (d.runOut) s += ", run out";
  if (d.ballcaught) s += ", caught";
  if (d.hitByWicket) s += ", bowled";
  if (d.LegBeforeWicket) s += ", lbw";
  return s;
}

}  // namespace

const char* BallByBallChecks::Name(Check check) {
  switch (check) {
    case Check::Strike: return "strike";
    case Check::Bowlers: return "bowlers";
    case Check::Cards: return "cards";
    case Check::InningsEnd: return "innings end";
    case Check::Display: return "display";
    case Check::Marks: return "marks";
  }
  return "?";
}

int BallByBallChecks::Count(Check check) const {
  int n = 0;
  for (const Finding& f : findings_) n += f.check == check ? 1 : 0;
  return n;
}

// The text of the earliest finding of this kind, or an empty string when there is none.
std::string BallByBallChecks::First(Check check) const {
  for (const Finding& f : findings_) {
    if (f.check == check) return f.text;
  }
  return {};
}

void BallByBallChecks::Note(Check check, std::string text) { findings_.push_back({check, std::move(text)}); }

// ---- what it reads ---------------------------------------------------------------------------------------

BattingScorecard* BallByBallChecks::BattingCard() const {
  if (innings_.empty()) return nullptr;
  // The card follows from how many innings have been opened here, not from the game's innings
  // number, so it changes over only when Announced opens the second one.
  return innings_.size() == 1 ? match_._battingScoreCard1 : match_._battingScoreCard2;
}

BowlingScoreCard* BallByBallChecks::BowlingCard() const {
  if (innings_.empty()) return nullptr;
  return innings_.size() == 1 ? match_._bowlingScoreCard1 : match_._bowlingScoreCard2;
}

// Both cards show the same two characters; the first card is the one the scoring hub reads them from.
BatsmanController* BallByBallChecks::FirstBatsman() const {
  return match_._battingScoreCard1 ? match_._battingScoreCard1->_batsman1 : nullptr;
}

ScoreCardManager* BallByBallChecks::Scoring() const { return match_._scManager; }

// Needs an open innings, because back() on an empty list is undefined; the callers see to that. It
// names the ball about to be counted: after 9 deliveries with 8 of them legal it gives "delivery
// 10 (1.3)".
std::string BallByBallChecks::Label() const {
  const Innings& in = innings_.back();
  return "innings " + std::to_string(in.number) + ", delivery " + std::to_string(in.deliveries + 1) + " (" +
         std::to_string(legal_ / 6) + "." + std::to_string(legal_ % 6 + 1) + ")";
}

// Accepts any row, -1 included, so a finding about a missing bowler can still be worded.
std::string BallByBallChecks::BowlerName(int row) const {
  const BowlingScoreCard* card = BowlingCard();
  if (!card || row < 0 || row >= BowlingScoreCard::kRows) return "nobody (row " + std::to_string(row) + ")";
  const PlayerStats* player = card->_t._players[static_cast<std::size_t>(row)].get();
  return (player ? player->_playerName : std::string("?")) + " (row " + std::to_string(row) + ")";
}

// One more than the first innings made, so 120 sets 121. It means something only once the first
// innings is over, and callers test for innings 2 before using it.
int BallByBallChecks::Target() const {
  return match_._battingScoreCard1 ? match_._battingScoreCard1->InningsTotal() + 1 : 0;
}

// Counts the log lines in which the bowling card reports a fallback. Released compares two such
// counts to learn whether one was logged since the previous over began.
int BallByBallChecks::Fallbacks() const {
  int n = 0;
  for (const std::string& line : log_.lines()) n += line.find("BowlingScoreCard: fallback") != std::string::npos;
  return n;
}

// ---- lifecycle -------------------------------------------------------------------------------------------

void BallByBallChecks::OnActivate() {
  StartSequence(Watch());
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] { Announced(); });
  release_ = DeliveryEvents::OnThrowBall.Subscribe([this] { Released(); });
  ball_finished_ = ScoreEvents::OnBallFinished.Subscribe([this](BallData& ball) { Finished(ball); });
  innings_finished_ = InningsState::OnInningFinished.Subscribe([this] { InningsEnded(); });
}

// The handlers capture this, so the subscriptions must not outlast the component's active time.
void BallByBallChecks::OnDeactivate() {
  new_ball_.Reset();
  release_.Reset();
  ball_finished_.Reset();
  innings_finished_.Reset();
}

// At the end of every frame, when the frame's sequences (the after-ball sequence, the celebrations) have run
// and before anyone presses the next control.
engine::Sequence BallByBallChecks::Watch() {
  for (;;) {
    co_await engine::EndOfFrame();
    if (to_judge_) Judge();
    WatchDisplay();
    WatchMarks();
  }
}

// Clears what belongs to one innings. first_innings_mid_over_ is left alone on purpose, since the
// second innings reads it at the end of its first over.
void BallByBallChecks::StartInnings(int number) {
  innings_.push_back(Innings{});
  Current().number = number;
  legal_ = 0;
  first_on_strike_ = true;
  why_ = "the openers came in";
  keeping_ends_ = false;
  over_ended_ = false;
  // -1 means no over has begun, which keeps the first release from being compared with a bowler of
  // the previous innings.
  over_ = -1;
  over_bowler_ = -1;
  over_fallbacks_ = Fallbacks();
  released_ = to_judge_ = false;
  runs_gap_ = balls_gap_ = 0;
}

// ---- one delivery ----------------------------------------------------------------------------------------

void BallByBallChecks::Announced() {
  const int number = InningsState::_inning;
  if (innings_.empty() || Current().number != number) StartInnings(number);
  const Innings& in = Current();
  const BattingScorecard* card = BattingCard();
  if (!card) return;
  const int total = card->InningsTotal();
  // The tests form one chain, so an announcement gives at most one finding. With 2 overs the last
  // branch is reached from 12 legal balls on.
  if (in.ended) {
    Note(Check::InningsEnd, Label() + ": a delivery was announced after the innings had ended");
  } else if (number == 2 && total >= Target()) {
    Note(Check::InningsEnd, Label() + ": a delivery was announced with the target (" + std::to_string(Target()) +
                                ") already reached at " + std::to_string(total));
  } else if (legal_ >= match_.TotalOvers * 6 || card->_wickets >= wickets_per_innings_) {
    Note(Check::InningsEnd, Label() + ": a delivery was announced after " + std::to_string(legal_) +
                                " legal balls and " + std::to_string(card->_wickets) + " wickets");
  }
}

void BallByBallChecks::Released() {
  if (innings_.empty()) return;
  if (const BatsmanController* first = FirstBatsman()) {
    // The strike is compared at the release, when any crossing and change of ends after the
    // previous ball has to be complete.
    const bool on_strike = first->_myside == BatsmanController::Striker;
    if (on_strike != first_on_strike_) {
      Note(Check::Strike, Label() + ": batsman 1 is at the " + EndOf(on_strike) + " end, expected the " +
                              EndOf(first_on_strike_) + " end after " + why_);
      first_on_strike_ = on_strike;  // one finding per fault, not one per ball after it
    } else if (over_ended_) {
      // Reached only when the strike was right, so these counters tell how many over ends were
      // really confirmed by a following release.
      ++over_ends_checked_;
      if (keeping_ends_) ++kept_ends_checked_;
    }
  }
  over_ended_ = keeping_ends_ = false;

  const BowlingScoreCard* bowling = BowlingCard();
  const BattingScorecard* batting = BattingCard();
  if (!bowling || !batting) return;
  const int row = bowling->CurrentBowlerRow();
  // Only legal balls move this on: with 5 legal balls a wide leaves it at 0, and the sixth legal
  // ball makes it 1.
  const int over = legal_ / 6;
  if (over != over_) {
    const int fallbacks = Fallbacks();
    // The same bowler may go on into the next over only if the card logged a fallback since the
    // last over's first release; an equal count means it did not.
    if (over_ >= 0 && row == over_bowler_ && fallbacks == over_fallbacks_) {
      Note(Check::Bowlers, Label() + ": " + BowlerName(row) + " bowls overs " + std::to_string(over_ + 1) + " and " +
                               std::to_string(over + 1) + " running");
    }
    over_ = over;
    over_bowler_ = row;
    over_fallbacks_ = fallbacks;
  } else if (row != over_bowler_) {
    Note(Check::Bowlers, Label() + ": the bowler changed inside over " + std::to_string(over + 1) + ", from " +
                             BowlerName(over_bowler_) + " to " + BowlerName(row));
    over_bowler_ = row;
  }
  // A snapshot for Judge, which charges the ball by the difference. A row outside the card takes
  // no figures, and Judge skips such a row too.
  release_row_ = row;
  if (row >= 0 && row < BowlingScoreCard::kRows) {
    release_row_runs_ = bowling->_bowlerstats[static_cast<std::size_t>(row)]._runs;
    release_row_balls_ = bowling->_bowlerstats[static_cast<std::size_t>(row)]._balls;
  }
  release_total_ = batting->InningsTotal();
  no_ball_at_release_ = DeliveryEvents::NoBall;
  released_ = true;
}

void BallByBallChecks::Finished(const BallData& ball) {
  if (innings_.empty()) return;
  if (!released_) Note(Check::Bowlers, Label() + ": a ball finished that nobody was seen to bowl");
  // Copied, because the ball is judged later than this event, when the cards have had the rest of
  // the frame to take it in.
  ball_ = ball;
  to_judge_ = true;
}

void BallByBallChecks::Judge() {
  to_judge_ = false;
  released_ = false;
  const BallData& d = ball_;
  // A no-ball the bowler did not bowl is a dismissal that the second chance cancelled.
  const std::string label =
      Label() + " [" + (d._noBall && !no_ball_at_release_ ? "second chance: " : "") + Describe(d) + "]";
  Innings& in = Current();
  // A wide counts as legal once the bat has touched it. Below, a run out dismisses on any ball,
  // the other dismissals only on a legal one.
  const bool legal = !d._noBall && !(d._wideball && !d.hitbyBat);
  const bool dismissed = d.runOut || (legal && (d.ballcaught || d.hitByWicket || d.LegBeforeWicket));
  // Boundary runs are not run, so they never change the strike.
  const int runs_run = d.hitbyBoundry ? 0 : d.runningScore;

  BattingScorecard* batting = BattingCard();
  BowlingScoreCard* bowling = BowlingCard();
  if (batting && bowling) {
    int conceded = 0;
    int bowled = 0;
    for (const BowlerStats& s : bowling->_bowlerstats) {
      conceded += s._runs;
      bowled += s._balls;
    }
    const int total = batting->InningsTotal();
    // A gap is noted on the ball that opens or changes it, not again on every ball it lasts.
    const bool gap_noted = conceded - total != runs_gap_ && conceded != total;
    if (gap_noted) {
      Note(Check::Cards, label + ": the bowlers have conceded " + std::to_string(conceded) + ", the innings total is " +
                             std::to_string(total) + " (" + std::to_string(total - batting->extras) +
                             " to the batsmen, " + std::to_string(batting->extras) + " extras)");
    }
    runs_gap_ = conceded - total;
    if (bowled - batting->LegalBalls() != balls_gap_ && bowled != batting->LegalBalls()) {
      Note(Check::Cards, label + ": the bowlers have bowled " + std::to_string(bowled) +
                             " legal balls, the batting card counts " + std::to_string(batting->LegalBalls()));
    }
    balls_gap_ = bowled - batting->LegalBalls();
    const int row = release_row_;
    if (row >= 0 && row < BowlingScoreCard::kRows) {
      const BowlerStats& s = bowling->_bowlerstats[static_cast<std::size_t>(row)];
      const int charged = s._runs - release_row_runs_;
      // The row that released the ball must gain one ball if it was legal and none otherwise. The
      // run comparison after it is left out when the gap was already noted, as that would report
      // one fault twice.
      if (s._balls - release_row_balls_ != (legal ? 1 : 0)) {
        Note(Check::Bowlers, label + ": the ball was not charged to its bowler, " + BowlerName(row));
      } else if (charged != total - release_total_ && !gap_noted) {
        Note(Check::Cards, label + ": " + BowlerName(row) + " was charged " + std::to_string(charged) +
                               ", the innings total rose by " + std::to_string(total - release_total_));
      }
    }
    in.total = total;
    in.wickets = batting->_wickets;
    for (int mark = kMark; mark <= total; mark += kMark) {
      // Keeps the first ball that reached a mark: going from 48 to 54 stores this label under 50,
      // and later balls leave it.
      if (!in.reached_on.count(mark)) in.reached_on[mark] = label;
    }
  }
  in.last_ball = label;
  in.deliveries += 1;
  if (legal) legal_ += 1;
  in.legal = legal_;

  // A run out swaps the expected ends once, whatever was run; otherwise an odd number of runs
  // does. The end of an over swaps again, so a single off the sixth ball leaves batsman 1 at the
  // end where he began it.
  if (d.runOut || (!dismissed && runs_run % 2 != 0)) {
    first_on_strike_ = !first_on_strike_;
    why_ = label;
  }
  // The ball itself must be legal: a wide bowled while the count stands at 6 would otherwise end
  // the over a second time.
  if (legal && legal_ % 6 == 0) {
    over_ended_ = true;
    keeping_ends_ = in.number == 2 && legal_ == 6 && first_innings_mid_over_;
    if (keeping_ends_) {
      why_ = "the end of the second innings' first over, the first innings having ended in mid-over (ends kept)";
    } else {
      first_on_strike_ = !first_on_strike_;
      why_ = "the end of over " + std::to_string(legal_ / 6) + " (" + label + ")";
    }
  }
}

// ---- innings end -----------------------------------------------------------------------------------------

void BallByBallChecks::InningsEnded() {
  if (innings_.empty()) return;
  Innings& in = Current();
  // The innings can end before the frame does. Without judging the last ball here, a 2-over
  // innings would still stand at 11 legal balls and be noted as ended early.
  if (to_judge_) Judge();
  if (in.ended) {
    Note(Check::InningsEnd, "innings " + std::to_string(in.number) + " ended twice");
    return;
  }
  in.ended = true;
  const BattingScorecard* card = BattingCard();
  if (!card) return;
  in.total = card->InningsTotal();
  in.wickets = card->_wickets;
  const bool overs_used = legal_ >= match_.TotalOvers * 6;
  const bool all_out = in.wickets >= wickets_per_innings_;
  const bool target_reached = in.number == 2 && in.total >= Target();
  if (!overs_used && !all_out && !target_reached) {
    Note(Check::InningsEnd, "innings " + std::to_string(in.number) + " ended at " + std::to_string(in.total) + "-" +
                                std::to_string(in.wickets) + " after " + std::to_string(legal_) +
                                " legal balls, with overs and wickets left" +
                                (in.number == 2 ? " and the target " + std::to_string(Target()) + " not reached" : ""));
  }
  // An innings all out after 31 balls ended in mid-over (31 % 6 is 1), one of 12 balls did not.
  if (in.number == 1) first_innings_mid_over_ = legal_ % 6 != 0;
}

// ---- the score panel -------------------------------------------------------------------------------------

void BallByBallChecks::WatchDisplay() {
  const ScoreCardManager* scoring = Scoring();
  if (!scoring || !scoring->chasing || !scoring->TargetText || innings_.size() < 2) return;
  const std::string text = scoring->TargetText->text();
  int needed = 0;
  int balls = 0;
  // A text of any other shape is passed over rather than noted.
  if (std::sscanf(text.c_str(), "Need %d Runs on %d Balls", &needed, &balls) != 2) return;
  const BattingScorecard* card = match_._battingScoreCard2;
  const int total = card ? card->InningsTotal() : 0;
  const std::string where = "innings 2 at " + std::to_string(total) + " (target " + std::to_string(Target()) + ")";
  // Runs every frame, so each of the four kinds of display finding is noted once only.
  const auto once = [this](std::size_t kind, std::string line) {
    if (display_noted_[kind]) return;
    display_noted_[kind] = true;
    Note(Check::Display, std::move(line));
  };
  if (needed < 0 || balls < 0) once(0, where + ": the panel reads \"" + text + "\"");
  if (ScoreCardManager::RequiredRate < 0.0f) {
    once(1, where + ": the required rate is " + std::to_string(ScoreCardManager::RequiredRate));
  }
  if (total < Target()) return;
  // The panel follows the card at the next physics step; from the second one after the winning ball it must ask
  // for nothing and never change again.
  const std::uint64_t step = world().time().physics_step_count;
  // Zero stands for not yet seen. If the target is first seen reached at step 100, the panel is
  // judged from step 102.
  if (target_step_ == 0) target_step_ = step;
  if (step < target_step_ + 2) return;
  if (settled_requirement_.empty()) {
    settled_requirement_ = text;
    if (needed != 0) once(2, where + ": after the target was reached the panel reads \"" + text + "\"");
  } else if (text != settled_requirement_) {
    once(3, where + ": the requirement kept changing after the target was reached: \"" + settled_requirement_ +
                "\", then \"" + text + "\"");
  }
}

// ---- team marks ------------------------------------------------------------------------------------------

void BallByBallChecks::WatchMarks() {
  const ScoreCardManager* scoring = Scoring();
  if (!scoring || innings_.empty()) return;
  const std::vector<bool>& flags = scoring->TruckCeleb;
  marks_seen_.resize(flags.size(), false);
  for (std::size_t k = 0; k < flags.size(); ++k) {
    // Only a flag that has just risen counts, and flag k stands for 50 * (k + 1), so k = 2 is 150.
    // A flag that falls is forgotten, so the same mark can be counted again in the next innings.
    if (flags[k] && !marks_seen_[k]) Current().celebrated.push_back(kMark * static_cast<int>(k + 1));
    marks_seen_[k] = flags[k];
  }
}

void BallByBallChecks::Finish() {
  // The last ball may still be waiting for the end of its frame, and its runs may reach a mark.
  if (to_judge_) Judge();
  WatchMarks();
  for (const Innings& in : innings_) {
    std::vector<int> expected;
    for (int mark = kMark; mark <= in.total; mark += kMark) expected.push_back(mark);
    // The lists must match in order and number: a total of 120 wants exactly 50, then 100. A
    // missing, repeated or unearned mark makes a finding, as does a wrong order.
    if (in.celebrated == expected) continue;
    std::string seen;
    for (int mark : in.celebrated) seen += (seen.empty() ? "" : ", ") + std::to_string(mark);
    std::string text = "innings " + std::to_string(in.number) + " made " + std::to_string(in.total) +
                       "; marks celebrated: " + (seen.empty() ? "none" : seen);
    for (int mark : expected) {
      int times = 0;
      for (int m : in.celebrated) times += m == mark ? 1 : 0;
      if (times == 1) continue;
      const auto reached = in.reached_on.find(mark);
      const std::string on = reached == in.reached_on.end() ? "?" : reached->second;
      text += "; " + std::to_string(mark) + " celebrated " + std::to_string(times) + " times (reached on " + on +
              (on == in.last_ball ? ", the innings' last ball)" : ")");
    }
    Note(Check::Marks, text);
  }
}
