// The after-ball sequence and the over: when the innings ends, when the next ball comes, and when the batsmen
// change ends, in both innings.
#include <gtest/gtest.h>

#include <algorithm>

#include "scoring_fixture.h"

namespace {

using namespace scoring_test;

// Plays innings on the match rig and checks when they end, when the next ball is announced and at
// which end the first batsman stands. Play returns on either a new ball or the innings end, so the
// tests read innings_ended and new_balls to learn which came. The extra subscription records the
// state at the very moment of the end, before later frames can change it.
class InningsFlow : public MatchRig {
 protected:
  InningsFlow() {
    ended_token_ = MatchManager::OnInningFinished.Subscribe([this] {
      celebrating_at_end = scm->Celebrating;
      balls_at_end = new_balls;
    });
  }
  bool FirstBatsmanOnStrikeEnd() const { return batsman1->_myside == BatsmanController::Striker; }
  // Marks nine of the batting side out, so the next wicket ends the innings.
  void NineDown(BattingScorecard& card) {
    // Rows 2 to 10 are nine men, leaving the openers in rows 0 and 1; 11 is one past the last row.
    for (int k = 2; k < 11; ++k) card._batsmanstats[static_cast<std::size_t>(k)]._out = true;
    card._nextToBat = 11;
    card.UpdateUI();
  }
  void PlayDots(int n) {
    for (int i = 0; i < n; ++i) Play(Dot());
  }

  // Both start at values the tests reject, so an innings end that never fires cannot pass.
  bool celebrating_at_end = true;
  int balls_at_end = -1;

 private:
  engine::Subscription ended_token_;
};

TEST_F(InningsFlow, EndsChangeEveryOverAfterAFirstInningsEndedByItsOvers) {
  StartMatch(3);
  Frames(2);
  EXPECT_EQ(new_overs, 1) << "sending the first bowler announces the first over";
  EXPECT_TRUE(FirstBatsmanOnStrikeEnd()) << "...without a change of ends";
  PlayDots(6);
  EXPECT_FALSE(FirstBatsmanOnStrikeEnd()) << "end of the first over";
  Play(Boundary(4));
  // With the first over and the four, this makes 6 + 1 + 11 = 18 balls, the full three overs.
  PlayDots(11);
  ASSERT_EQ(innings_ended, 1);
  EXPECT_EQ(new_overs, 3) << "the last over's end waits for the next innings' bowler";

  StartInning(2);
  Frames(3);
  EXPECT_EQ(new_overs, 5) << "the second innings' first bowler, then the first innings' delayed over end";
  EXPECT_TRUE(FirstBatsmanOnStrikeEnd()) << "neither changes ends";
  PlayDots(6);
  EXPECT_FALSE(FirstBatsmanOnStrikeEnd()) << "the end of the second innings' first over does";
  PlayDots(5);
  // The single and the over end each swap ends, so they cancel out. Only 12 of 18 balls are gone
  // and the score is 1 against a target of 5, so the innings goes on.
  Play(Running(1));
  EXPECT_FALSE(FirstBatsmanOnStrikeEnd()) << "a single off the last ball of the over, then the over end";
  EXPECT_EQ(innings_ended, 1);
}

TEST_F(InningsFlow, EndsStayAtTheFirstOverEndAfterAFirstInningsAllOutInMidOver) {
  StartMatch(3);
  NineDown(*bat[0]);
  PlayDots(2);
  Play(Bowled());
  ASSERT_EQ(innings_ended, 1) << "ten down";
  EXPECT_EQ(balls_at_end, new_balls) << "no ball after the last wicket";
  EXPECT_TRUE(BattingScorecard::isReady) << "the innings end stops the walk-on";

  // The first innings stopped after three balls, so no over end is pending: the two events are the
  // first bowler of each innings.
  StartInning(2);
  Frames(3);
  EXPECT_EQ(new_overs, 2);
  PlayDots(6);
  EXPECT_TRUE(FirstBatsmanOnStrikeEnd()) << "the second event of the innings is the first over's end";
  PlayDots(6);
  EXPECT_FALSE(FirstBatsmanOnStrikeEnd()) << "from the second over's end on, ends change";
}

TEST_F(InningsFlow, LastLegalBallEndsTheInningsOnlyAfterItsMilestoneIsCelebrated) {
  StartMatch(1);
  PlayDots(5);
  // 48 + 4 = 52 passes fifty on the same ball that completes the only over.
  bat[0]->_batsmanstats[0]._runs = 48;
  bat[0]->UpdateUI();
  Play(Boundary(4));
  ASSERT_EQ(innings_ended, 1);
  EXPECT_TRUE(bat[0]->_batsmanstats[0].Fifty);
  EXPECT_FALSE(celebrating_at_end) << "the celebration runs to its end first";
  EXPECT_NE(std::find(events.begin(), events.end(), Fifty), events.end());
  EXPECT_EQ(balls_at_end, 6) << "the opening announcement and one after each of five balls: none after the last";
}

TEST_F(InningsFlow, AWicketOnTheLastLegalBallStillEndsTheInnings) {
  StartMatch(1);
  PlayDots(5);
  Play(Bowled());
  ASSERT_EQ(innings_ended, 1);
  EXPECT_EQ(balls_at_end, 6);
  EXPECT_TRUE(BattingScorecard::isReady);
  // Leaves time for a walk-in to show itself if one had been started.
  Seconds(20.0f);
  EXPECT_EQ(bat[0]->_nextToBat, 2) << "nobody walks in after the innings";
  EXPECT_EQ(new_balls, 6);
}

TEST_F(InningsFlow, AChangeOfEndsWaitsForTheRunToFinishAndIsNeverLost) {
  StartMatch(3);
  Frames(2);
  batsman1->running = true;
  batsman1->ChangeStrike();
  Frames(3);
  EXPECT_TRUE(FirstBatsmanOnStrikeEnd()) << "still running";
  batsman1->running = false;
  Frames(1);
  EXPECT_FALSE(FirstBatsmanOnStrikeEnd());
  EXPECT_EQ(batsman1->_runningSide, BatsmanController::NonStriker);

  // No frame runs between the call and the check, so for an inactive batsman the change must take
  // effect at once.
  batsman1->object().SetActive(false);  // off the field for a walk-on
  batsman1->ChangeStrike();
  EXPECT_TRUE(FirstBatsmanOnStrikeEnd());
}

TEST_F(InningsFlow, AfterTheTenthWicketNobodyWalksInEvenIfTheInningsEndIsLate) {
  StartMatch(3);
  Frames(2);
  NineDown(*bat[0]);
  bat[0]->_batsmanstats[1]._out = true;  // the tenth, with the innings-end check held up (a celebration)
  bat[0]->NextBatsMan(false);
  ASSERT_TRUE(world.RunUntil([] { return BattingScorecard::isReady; }, 30.0f, kFrame));
  EXPECT_EQ(bat[0]->_Batsman1ID, 0);
  EXPECT_EQ(bat[0]->_Batsman2ID, 1) << "the pair stays on the card instead of a row past the eleven";
  EXPECT_EQ(bat[0]->_nextToBat, 11);
}

TEST_F(InningsFlow, ASingleReachingTheTargetEndsTheChaseBeforeAnotherBall) {
  StartMatch(2);
  // The chase is set up by hand without playing the first innings, so its end is the first one
  // counted.
  MatchManager::_inning = 2;
  scm->chasing = true;
  scm->_targetScore = 5;
  scm->TargetText = NewText("target");
  StartInning(2);
  // 4 of 5 leaves 1 run from 12 balls, a rate of 1 * 6 / 12 = 0.5 an over.
  bat[1]->_batsmanstats[0]._runs = 4;
  bat[1]->UpdateUI();
  Frames(3);
  EXPECT_EQ(scm->TargetText->text(), "Need 1 Runs on 12 Balls");
  EXPECT_FLOAT_EQ(ScoreCardManager::RequiredRate, 0.5f);
  const int balls = new_balls;
  Play(Running(1));
  EXPECT_EQ(innings_ended, 1);
  EXPECT_EQ(new_balls, balls);
}

TEST_F(InningsFlow, AChaseWonByASixNeverShowsANegativeRequirement) {
  StartMatch(2);
  MatchManager::_inning = 2;
  scm->chasing = true;
  scm->_targetScore = 5;
  scm->TargetText = NewText("target");
  StartInning(2);
  Play(Dot());
  Frames(3);
  EXPECT_EQ(scm->TargetText->text(), "Need 5 Runs on 11 Balls");
  // Watch the requirement through the whole boundary show and the innings end, frame by frame.
  Bowl(Boundary(6));
  // Twelve seconds of frames. 5 - 6 would give -1, so the requirement must hold at 0 from the
  // first frame, with 10 of 12 balls left.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    Frames(1);
    ASSERT_GE(ScoreCardManager::RequiredRate, 0.0f) << "frame " << frame;
    ASSERT_EQ(scm->TargetText->text(), "Need 0 Runs on 10 Balls") << "frame " << frame;
  }
  EXPECT_EQ(innings_ended, 1);
}

TEST_F(InningsFlow, FirstWicketInBeatYourBestEndsTheInningsOnceTheBatsmanHasWalkedOff) {
  AppController::mode = GameMode::BeatYourBest;
  StartMatch(5);
  Frames(3);
  Play(Boundary(6));
  const double bowled_at = world.time().time;
  Bowl(Bowled());
  const int balls = new_balls;
  // This is also true for a new ball, so the innings count is checked separately.
  ASSERT_TRUE(AwaitNext(30.0f));
  EXPECT_EQ(innings_ended, 1);
  EXPECT_GE(world.time().time - bowled_at, 4.0 + 1.0) << "after the walk-off";
  EXPECT_EQ(Stored(PrefsKeys::BeatYourBestScore), 6);
  Seconds(10.0f);
  EXPECT_EQ(new_balls, balls) << "nothing is bowled after the innings ended";
  EXPECT_EQ(innings_ended, 1);
}

}  // namespace
