// The score events a finished ball turns into, the innings' boundary counters and the challenge progress line.
#include <gtest/gtest.h>

#include <vector>

#include "scoring_fixture.h"

namespace {

using namespace scoring_test;

// One hit event as the subscriber received it, kept in order so a test can compare the whole
// sequence.
struct Raised {
  cricketeventType type;
  float distance;
};

// Listens to the hit event without any match: the tests call the static scoring functions directly
// and compare what arrives in raised, so nothing but the call under test can add an event.
class ScoreEvents : public FreshStore {
 protected:
  ScoreEvents() {
    token_ = ScoreCardManager::OnHitEvent.Subscribe([this](cricketeventType type, float distance) {
      raised.push_back({type, distance});
    });
  }
  std::vector<Raised> raised;

 private:
  engine::Subscription token_;
};

TEST_F(ScoreEvents, BoundaryValueDecidesFourOrSixAndRunsRunNeverCount) {
  struct Case {
    const char* ball;
    // A no-ball's extra run is already included, so 5 is a four plus 1 and 7 a six plus 1. Runs
    // run are still held apart, which is why three of them give 0 here.
    int value;  // the record's _ScoreToAdd at hand-off
    int fours, sixes;
    std::vector<cricketeventType> events;
  };
  const std::vector<Case> cases = {
      {"three runs run after a hit", 0, 0, 0, {}},
      {"a single extra run", 1, 0, 0, {}},
      {"three", 3, 0, 0, {}},
      {"four along the ground or without the bat", 4, 1, 0, {Four}},
      {"no-ball hit for four", 5, 1, 0, {Four}},
      {"six", 6, 0, 1, {Six}},
      {"no-ball hit for six", 7, 0, 1, {Six}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ball);
    // The stored counters add up over an innings, so each case starts them from zero to see its
    // own effect alone.
    store().SetInt(PrefsKeys::thisInning4, 0);
    store().SetInt(PrefsKeys::thisInning6, 0);
    raised.clear();
    ScoreCardManager::AddScore(c.value, 81.5f);
    EXPECT_EQ(Stored(PrefsKeys::thisInning4), c.fours);
    EXPECT_EQ(Stored(PrefsKeys::thisInning6), c.sixes);
    ASSERT_EQ(raised.size(), c.events.size());
    for (std::size_t i = 0; i < raised.size(); ++i) {
      EXPECT_EQ(raised[i].type, c.events[i]);
      // Only a six carries the distance.
      EXPECT_FLOAT_EQ(raised[i].distance, raised[i].type == Six ? 81.5f : 0.0f);
    }
    EXPECT_EQ(store().pending_count(), 0u) << "every count is flushed at once";
  }
}

TEST_F(ScoreEvents, DismissalsOnANoBallAndFailedRunOutsAreNotOut) {
  ScoreCardManager::Out();
  // The flag covers only the second Out call, which must turn into NotOut; it is cleared before
  // the run-outs, where the argument decides instead: 1 is out, 0 is not.
  BowlingUiManager::NoBall = true;
  ScoreCardManager::Out();
  BowlingUiManager::NoBall = false;
  ScoreCardManager::RunOut(1);
  ScoreCardManager::RunOut(0);
  ScoreCardManager::Miss();
  ScoreCardManager::WideBall();
  ScoreCardManager::NoBall();
  const std::vector<cricketeventType> expected = {Out, NotOut, Out, NotOut, Miss, WideBall, NoBall};
  ASSERT_EQ(raised.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(raised[i].type, expected[i]) << i;
}

class ChallengeProgress : public MatchRig {};

TEST_F(ChallengeProgress, LineFollowsTheGoalOfTheChallenge) {
  AppController::mode = GameMode::Challenge;
  scm->currentPoints = NewText("points");
  StartMatch(3);
  // The totals differ so that each goal shows its own source: 30 + 4 extras = 34 runs, 3 fours + 2
  // sixes = 5 boundaries, and two rows out = 2 wickets.
  bat[0]->_batsmanstats[0]._runs = 30;
  bat[0]->extras = 4;
  bat[0]->_batsmanstats[2]._out = true;
  bat[0]->_batsmanstats[3]._out = true;
  bat[0]->UpdateUI();
  store().SetInt(PrefsKeys::thisInning4, 3);
  store().SetInt(PrefsKeys::thisInning6, 2);
  struct Case {
    challengeType goal;
    const char* text;
  };
  const std::vector<Case> cases = {
      {challengeType::ScoreRuns, "You Have Scored 34 Runs"},
      {challengeType::HitBoundaries, "You Have Hit 5 Boundaries"},
      {challengeType::HitSixes, "You Have Hit 2 Sixes"},
      {challengeType::HitFours, "You Have Hit 3 Fours"},
      {challengeType::TakeWickets, "You Have Taken 2 Wickets"},
      {challengeType::RestrictRuns, "They Have Scored 34 Runs"},
  };
  for (const Case& c : cases) {
    // The goal changes while the match stands still, so the line must be rebuilt from the current
    // goal at each refresh, not fixed at the start.
    AppController::_thisChallenge = c.goal;
    Frames(3);  // refreshed with the live display, at the next physics step
    EXPECT_EQ(scm->currentPoints->text(), c.text);
  }
}

}  // namespace
