/*
 * Follows each delivery through three steps. The announcement and the release store a snapshot of
 * the card, scoring pairs the snapshot with the ball's data, and the end of the frame compares the
 * card with the snapshot to make the entry. The snapshot is cleared as soon as it is handed over,
 * so one ball's readings cannot serve the next. Record lays the collected entries over the innings
 * read from the cards.
 */
#include "game/autoplay/match_recorder.h"

#include <charconv>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/batting/batsman_controller.h"
#include "game/core/delivery_events.h"
#include "game/core/innings_state.h"
#include "game/core/score_events.h"
#include "game/match/match_manager.h"
#include "game/scoring/ball_credit.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/score_format.h"

namespace {

// The readout's number: what the score panel shows for the ball's speed.
int ShownSpeed(float kmh) {
  // The number is read back from the formatted text so that it is cut the same way. Parsing stops
  // at the first character that is not part of the number, and the value stays 0 if there is none.
  const std::string text = score_format::Truncated(kmh);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

void MatchRecorder::OnActivate() {
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] {
    timed_out_ = false;
    TakeBefore();
  });
  // The bowler of the over and the strike are settled by the release (an over's end picks the next bowler
  // after the announcement), so the release's reading replaces the announcement's.
  release_ = DeliveryEvents::OnThrowBall.Subscribe([this] { TakeBefore(); });
  ball_finished_ = ScoreEvents::OnBallFinished.Subscribe([this](BallData& ball) { Finished(ball); });
  timed_out_token_ = DeliveryEvents::OnBallTimedOut.Subscribe([this] { MarkTimedOut(); });
}

void MatchRecorder::OnDeactivate() {
  new_ball_.Reset();
  release_.Reset();
  ball_finished_.Reset();
  timed_out_token_.Reset();
}

void MatchRecorder::TakeBefore() {
  Before b;
  b.taken = true;
  // Anything but 2 counts as the first innings, which keeps innings - 1 a valid index into balls_.
  b.innings = InningsState::_inning == 2 ? 2 : 1;
  const BattingScorecard* batting = b.innings == 1 ? match_._battingScoreCard1 : match_._battingScoreCard2;
  const BowlingScoreCard* bowling = b.innings == 1 ? match_._bowlingScoreCard1 : match_._bowlingScoreCard2;
  if (bowling) b.bowler = bowling->CurrentBowlerRow();
  if (batting) {
    // As the card credits: a missing character counts as the striker.
    const bool first_on_strike = !batting->_batsman1 || batting->_batsman1->_myside == BatsmanController::Striker;
    b.striker = first_on_strike ? batting->_Batsman1ID : batting->_Batsman2ID;
    b.legal = batting->LegalBalls();
    for (int row = 0; row < kRows; ++row) {
      const BatsmanStats& s = batting->_batsmanstats[static_cast<std::size_t>(row)];
      b.out[static_cast<std::size_t>(row)] = s._out;
      b.fours += s._4s;
      b.sixes += s._6s;
    }
  }
  before_ = b;
}

void MatchRecorder::Finished(const BallData& ball) {
  if (!before_.taken) TakeBefore();  // a ball nobody announced: the best reading left
  // Copied, because before_ is reset for the next ball and the event's ball is only a reference,
  // while the entry is completed later.
  Pending pending{before_, ball, timed_out_};
  before_ = Before{};
  timed_out_ = false;
  // The recorder may be gone by the end of the frame; the callback then does nothing.
  auto self = engine::MakeWeak(this);
  world().CallAtEndOfFrame([self, pending] {
    if (MatchRecorder* recorder = self.get()) recorder->Complete(pending);
  });
}

void MatchRecorder::Complete(const Pending& p) {
  const Before& b = p.before;
  const BallData& d = p.ball;
  const BallCredit credit = CreditOf(d);
  BallRecord entry;
  // With 5 legal balls before it a delivery is in over 0, with 6 in over 1. A wide adds none, so
  // the ball after it stays in the same over.
  entry.over = b.legal / 6;
  entry.bowler = b.bowler;
  entry.striker = b.striker;
  entry.runs = credit.batsman_runs;
  entry.extras = credit.extra ? 1 : 0;
  entry.legal = credit.legal;
  entry.wide = d._wideball && !d.hitbyBat;
  entry.no_ball = d._noBall;
  entry.timed_out = p.timed_out;
  entry.speed = ShownSpeed(d._ballvelocity);

  // The snapshot's innings picks the card, so a change of innings within the frame cannot send the
  // ball to the other one.
  const BattingScorecard* batting = b.innings == 1 ? match_._battingScoreCard1 : match_._battingScoreCard2;
  if (batting) {
    int fours = 0;
    int sixes = 0;
    for (int row = 0; row < kRows; ++row) {
      const BatsmanStats& s = batting->_batsmanstats[static_cast<std::size_t>(row)];
      fours += s._4s;
      sixes += s._6s;
      // Only a row that was not out in the snapshot counts, and the first such row gives the
      // status.
      if (entry.dismissal.empty() && s._out && !b.out[static_cast<std::size_t>(row)]) entry.dismissal = s._status;
    }
    // Card totals are compared, whichever row was credited: 3 fours before and 4 after give 4.
    entry.boundary = sixes > b.sixes ? 6 : fours > b.fours ? 4 : 0;
  }
  balls_[static_cast<std::size_t>(b.innings - 1)].push_back(std::move(entry));
}

MatchRecord MatchRecorder::Record() const {
  MatchRecord record = ReadMatch(match_);
  for (std::size_t k = 0; k < record.innings.size() && k < balls_.size(); ++k) record.innings[k].balls = balls_[k];
  return record;
}

int MatchRecorder::deliveries() const { return static_cast<int>(balls_[0].size() + balls_[1].size()); }
