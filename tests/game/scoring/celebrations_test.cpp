// The boundary show, the batsmen's milestones and the team-score vehicle.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "game/batting/hit_distance.h"
#include "scoring_fixture.h"

namespace {

using namespace scoring_test;

// Puts the scoring manager into the state that should start a show, then steps the world and
// checks what appears and when it goes. Runs are written straight into the batting card or the
// team score and the check is called by hand, or a ball goes through the fixture and its
// after-ball sequence makes the check. Announcements are read from the event list that MatchRig
// fills from the hit event.
class Celebrations : public MatchRig {
 protected:
  // Anything announced while the innings opens is dropped after two frames, so Count starts from
  // zero in each test.
  Celebrations() {
    StartMatch(5);
    Frames(2);
    events.clear();
  }
  BatsmanStats& row(int k) { return bat[0]->_batsmanstats[static_cast<std::size_t>(k)]; }
  int Count(cricketeventType type) const { return static_cast<int>(std::count(events.begin(), events.end(), type)); }
};

TEST_F(Celebrations, AFiftyIsCelebratedOnceAndAnnouncedThreeSecondsIn) {
  // The show is timed from the direct call below. The waits place the announcement between 2.9 and
  // 3.1 s, and the further 5 s reach 8.1 s, by when the show must be over.
  row(0)._runs = 53;  // from 47 with a six
  scm->CheckPlayerScore();
  EXPECT_TRUE(row(0).Fifty);
  EXPECT_TRUE(scm->Celebrating);
  EXPECT_FALSE(BattingScorecard::isReady) << "the next ball waits for the celebration";
  Seconds(2.9f);
  EXPECT_EQ(Count(Fifty), 0);
  Seconds(0.2f);
  EXPECT_EQ(Count(Fifty), 1);
  EXPECT_FALSE(batsman1->object().active_self()) << "the celebration model stands in for the batsmen";
  Seconds(5.0f);
  EXPECT_FALSE(scm->Celebrating);
  EXPECT_TRUE(BattingScorecard::isReady);
  EXPECT_TRUE(batsman1->object().active_self());

  // The Fifty flag is still set, so 58 brings no new mark. Waiting 4 s outlasts the three-second
  // delay and would reveal a second announcement.
  row(0)._runs = 58;
  scm->CheckPlayerScore();
  EXPECT_FALSE(scm->Celebrating) << "a mark is celebrated once";
  Seconds(4.0f);
  EXPECT_EQ(Count(Fifty), 1);
}

TEST_F(Celebrations, TheLowestUncelebratedMarkComesFirstOnePerDelivery) {
  // With his fifty already marked, row 0 is due the hundred at 102. Row 1 is due a fifty in the
  // same check, but one check starts one celebration.
  row(0)._runs = 102;
  row(0).Fifty = true;
  row(1)._runs = 60;
  scm->CheckPlayerScore();
  EXPECT_TRUE(row(0).Hundred) << "98 to 102 with the fifty behind him";
  EXPECT_FALSE(row(1).Fifty) << "the other batsman waits for the next delivery";
  Seconds(8.5f);
  EXPECT_EQ(Count(Century), 1);
  scm->CheckPlayerScore();
  EXPECT_TRUE(row(1).Fifty);
  EXPECT_FALSE(row(0).OneFifty);
  Seconds(8.5f);
  EXPECT_EQ(Count(Fifty), 1);
}

TEST_F(Celebrations, AWalkOnInProgressKeepsTheNextBallWaitingAfterACelebration) {
  Bowl(Bowled());  // a new batsman is on his way in
  // Written after the ball is handed over but before its after-ball check, so the sequence itself
  // finds this fifty.
  row(1)._runs = 50;
  Seconds(3.1f);
  ASSERT_TRUE(scm->Celebrating) << "the after-ball check found the other batsman's fifty";
  Seconds(8.5f);
  // The celebration and the walk-on both hold up the next ball. If the end of the first set
  // isReady, the ball could come before the new batsman is in.
  EXPECT_FALSE(scm->Celebrating);
  EXPECT_FALSE(BattingScorecard::isReady) << "the new batsman is not in yet";
  EXPECT_FALSE(batsman1->object().active_self());
  ASSERT_TRUE(world.RunUntil([] { return BattingScorecard::isReady; }, 30.0f, kFrame));
  // Rows 0 and 1 opened, so row 2 replaces the bowled batsman.
  EXPECT_EQ(bat[0]->_Batsman1ID, 2);
  EXPECT_TRUE(batsman1->object().active_self());
}

TEST_F(Celebrations, TheVehicleAnnouncesEachFiftyOfTheTeamOnce) {
  scm->CelebTruck = &world.CreateObject("truck");
  auto& horn = scm->CelebTruck->AddComponent<engine::AudioSource>();
  scm->CelebTruck->SetActive(false);
  scm->TruckScoreTxt = NewText("truck text");
  scm->_SimpleHorn = engine::MakeClip("plain horn", 1.0);
  scm->_CelebHorn = engine::MakeClip("celebration horn", 3.0);
  world.FlushCreated();

  scm->Score = 48;
  scm->CheckScoreToCleb();
  EXPECT_FALSE(scm->CelebTruck->active_self());
  // The score passes 50 without landing on it, and the text names the mark, not the score.
  scm->Score = 52;
  scm->CheckScoreToCleb();
  EXPECT_TRUE(scm->CelebTruck->active_self());
  EXPECT_EQ(scm->TruckScoreTxt->text(), "50 UP");
  EXPECT_EQ(horn.clip(), scm->_SimpleHorn);
  Seconds(2.1f);
  EXPECT_EQ(horn.clip(), scm->_CelebHorn);
  Seconds(10.0f);
  EXPECT_FALSE(scm->CelebTruck->active_self());

  scm->Score = 57;
  scm->CheckScoreToCleb();
  EXPECT_FALSE(scm->CelebTruck->active_self()) << "later balls in the fifties show nothing";
  scm->Score = 101;
  scm->CheckScoreToCleb();
  EXPECT_EQ(scm->TruckScoreTxt->text(), "100 UP");

  scm->ResetInnings();
  // Exactly 50 is enough, and it shows again because ResetInnings clears the marks already
  // announced.
  scm->Score = 50;
  scm->CheckScoreToCleb();
  EXPECT_EQ(scm->TruckScoreTxt->text(), "50 UP") << "the other side gets its own marks";
}

TEST_F(Celebrations, AMarkReachedOnTheInningsLastBallIsCelebrated) {
  scm->CelebTruck = &world.CreateObject("truck");
  scm->CelebTruck->SetActive(false);
  scm->TruckScoreTxt = NewText("truck text");
  StartMatch(1);
  for (int i = 0; i < 5; ++i) Play(Dot());
  // Five dots add nothing, so 46 is put on the card by hand; the four on the sixth ball then makes
  // 46 + 4 = 50.
  bat[0]->_batsmanstats[0]._runs = 46;
  bat[0]->UpdateUI();
  Seconds(1.0f);  // the previous ball's after-ball sequence checks its marks at 46
  EXPECT_EQ(scm->TruckScoreTxt->text(), "");
  Play(Boundary(4));
  ASSERT_EQ(innings_ended, 1);
  Seconds(1.0f);  // past the end of the last ball's after-ball sequence
  EXPECT_EQ(scm->TruckScoreTxt->text(), "50 UP");
  EXPECT_TRUE(scm->TruckCeleb[0]);
}

TEST_F(Celebrations, BoundaryShowCountsTheInningsBoundariesAndOnlyASixShowsItsDistance) {
  scm->_BoundariesBox = &world.CreateObject("boundaries");
  scm->SixDistanceBox = &world.CreateObject("six distance");
  scm->_innings4Text = NewText("fours");
  scm->_innings6Text = NewText("sixes");
  scm->SixDistanceText = NewText("distance");
  scm->_danceStage = {&world.CreateObject("stage 0"), &world.CreateObject("stage 1")};
  scm->ScoreBoard = {&world.CreateObject("big screen")};
  for (engine::SceneObject* o :
       {scm->_BoundariesBox, scm->SixDistanceBox, scm->_danceStage[0], scm->_danceStage[1], scm->ScoreBoard[0]}) {
    o->SetActive(false);
  }
  world.FlushCreated();

  ScoreCardManager::AddScore(4, 0.0f);
  EXPECT_TRUE(scm->dancing);
  EXPECT_TRUE(scm->_BoundariesBox->active_self());
  EXPECT_FALSE(scm->SixDistanceBox->active_self());
  EXPECT_EQ(scm->_innings4Text->text(), "FOURS:  1");
  EXPECT_EQ(scm->_innings6Text->text(), "SIXES:  0");
  Seconds(2.1f);
  // Which of the three appears is left open; the sum of their active flags shows that exactly one
  // does.
  const int shows =
      scm->_danceStage[0]->active_self() + scm->_danceStage[1]->active_self() + scm->ScoreBoard[0]->active_self();
  EXPECT_EQ(shows, 1) << "a dance stage or the big screen";
  Seconds(5.0f);
  EXPECT_FALSE(scm->dancing);
  EXPECT_FALSE(scm->_BoundariesBox->active_self());

  // The distance is the carry measured as the ball flew: a six gone before it lands beyond the rope reaches
  // scoring with no ground distance at all.
  HitDistance::distance = 88.9f;
  // Seven is a six plus the no-ball's extra run and still counts as one six. The carry of 88.9 is
  // cut to 88, not rounded up.
  ScoreCardManager::AddScore(7, 0.0f);
  EXPECT_TRUE(scm->SixDistanceBox->active_self());
  EXPECT_EQ(scm->SixDistanceText->text(), "88 METRES");
  EXPECT_EQ(scm->_innings6Text->text(), "SIXES:  1");
  Seconds(7.1f);
  EXPECT_FALSE(scm->SixDistanceBox->active_self());
  EXPECT_FALSE(scm->dancing);
}

}  // namespace
