// What the score panel, the over's ball strip and the stadium scoreboard show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/scoring/ball_img.h"
#include "game/scoring/score_board_manager.h"
#include "scoring_fixture.h"

namespace {

using namespace scoring_test;

// Hangs plain text and image objects on the component under test, gives it balls or card figures,
// and compares the exact strings, sprites and colours that result. The ball strip's symbols are
// tested by passing records directly to one item; the panel, the strip and the stadium board are
// fed by balls bowled through MatchRig. Spaces in the expected strings count, including those
// around the striker's star.
class Displays : public MatchRig {};

TEST_F(Displays, BallStripSymbolFollowsTheFirstRuleThatApplies) {
  auto& item = world.CreateObject("ball item").AddComponent<BallImg>();
  item.CurrentBallTxt = NewText("symbol");
  item.BorderImg = &world.CreateObject("ring").AddComponent<engine::Image>();
  item.Unfilled = std::make_shared<const engine::Sprite>(engine::Sprite{"ring/unfilled"});
  item.Filled = std::make_shared<const engine::Sprite>(engine::Sprite{"ring/filled"});
  const engine::Color red{1, 0, 0, 1};
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  item.BlueColor = {0, 0, 1, 1};
  struct Case {
    const char* name;
    BallData ball;
    const char* symbol;
    // When true, the ring must carry the Unfilled sprite and be grey; when false, it must have no
    // sprite and take the case's colour, blue for a plain wide or boundary and red for a wicket.
    bool unfilled;  // else the ring takes `color`
    engine::Color color;
  };
  const std::vector<Case> cases = {
      {"dot", Dot(), "0", true, grey},
      {"two run", Running(2), "2", true, grey},
      {"wide with a run taken", WideWithRun(), "WD", false, item.BlueColor},
      {"no-ball six", OffANoBall(Boundary(6)), "6  NB", true, grey},
      {"no-ball with runs run", OffANoBall(Running(2)), "1  NB", true, grey},
      {"bowled", Bowled(), "W", false, red},
      {"caught", Caught(), "W", false, red},
      {"leg before", LegBefore(), "LBW", false, red},
      {"run out", RunOutAfter(1), "W", false, red},
      {"four", Boundary(4), "4", false, item.BlueColor},
      {"six", Boundary(6), "6", false, item.BlueColor},
      {"touched wide to the boundary",
       [] {
         // Boundary marks the ball as hit by the bat, so this wide shows its runs, 5, where the
         // untouched wide above shows WD. Its ring stays grey although the ball reached the rope.
         BallData d = Boundary(5);
         d._wideball = true;
         return d;
       }(),
       "5", true, grey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One item serves all the cases, so the ring is put back first; otherwise a sprite or colour
    // left by the previous case could pass for this one's result.
    item.BorderImg->set_sprite(nullptr);
    item.BorderImg->set_color(grey);
    item.UpdateUI(c.ball);
    EXPECT_EQ(item.CurrentBallTxt->text(), c.symbol);
    EXPECT_EQ(item.BorderImg->sprite(), c.unfilled ? item.Unfilled : nullptr);
    EXPECT_EQ(item.BorderImg->color(), c.color);
  }
}

TEST_F(Displays, ScorePanelMirrorsTheCardAndMarksTheStriker) {
  scm->_batsman1ScoreText = NewText("batsman 1");
  scm->_batsman2ScoreText = NewText("batsman 2");
  scm->OversText = NewText("overs");
  scm->ScoreText = NewText("score");
  scm->WicketsText = NewText("wickets");
  scm->BallSpeedText = NewText("speed");
  StartMatch(5);
  Frames(2);
  Bowl(Running(1));
  // The single and this four make the score 5 from two balls, hence 0.2 overs. The speed of 131.9
  // is cut to 131, not rounded.
  BallData quick = Boundary(4);
  quick._ballvelocity = 131.9f;
  Bowl(quick);
  Frames(2);
  EXPECT_EQ(scm->BallSpeedText->text(), "131 KMH");
  EXPECT_EQ(scm->ScoreText->text(), "5");
  EXPECT_EQ(scm->WicketsText->text(), "0");
  EXPECT_EQ(scm->OversText->text(), "0.2 (5)");
  // The single changed ends: the second batsman faced the four.
  EXPECT_EQ(scm->_batsman1ScoreText->text(), "H0 :  1 [ 1 ]");
  EXPECT_EQ(scm->_batsman2ScoreText->text(), "H1 :  4 [ 1 ]  * ");

  // In the second innings the mark follows the end the first batsman is at right now.
  MatchManager::_inning = 2;
  // StartInning leaves the innings number alone, so it is set by hand just before. Team 1 now
  // bats, which is why the names change from H to A.
  StartInning(2);
  Frames(2);
  EXPECT_EQ(scm->_batsman1ScoreText->text(), "A0 :  0 [ 0 ]  * ");
  // No ball is bowled and no run is scored here; changing the first batsman's side alone must move
  // the star to the other line.
  batsman1->_runningSide = BatsmanController::NonStriker;  // half way through a run
  Frames(2);
  EXPECT_EQ(scm->_batsman1ScoreText->text(), "A0 :  0 [ 0 ]");
  EXPECT_EQ(scm->_batsman2ScoreText->text(), "A1 :  0 [ 0 ]  * ");
}

TEST_F(Displays, OverStripGrowsPerBallAndClearsAtTheOverEnd) {
  scm->ThisOverContainer = &world.CreateObject("this over");
  engine::SceneObject& item = world.CreateObject("ball item template");
  // The symbol is a child of the template, so each copy brings its own text. If a copy still
  // pointed at the template's text, the later dot would overwrite the 6 checked below.
  item.AddComponent<BallImg>().CurrentBallTxt = &world.CreateObject("symbol", &item).AddComponent<engine::Text>();
  item.SetActive(false);
  scm->BallDataImg = &item;
  world.FlushCreated();
  StartMatch(5);
  Frames(2);
  Bowl(Boundary(6));
  Bowl(Dot());
  ASSERT_EQ(scm->ThisOverContainer->transform().child_count(), 2u);
  const auto* first = scm->ThisOverContainer->transform().GetChild(0)->object().GetComponent<BallImg>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->CurrentBallTxt->text(), "6") << "each item draws its own ball";
  EXPECT_TRUE(first->object().active_self());
  scm->OnOverChanged();
  // The strip is checked one frame after the over change, not straight after the call.
  Frames(1);
  EXPECT_EQ(scm->ThisOverContainer->transform().child_count(), 0u);
}

// The statistics box shows one batsman after another: a new batsman who has faced no ball reads a strike rate
// of 0.0, never the figure of the batsman shown before him.
TEST_F(Displays, TheStatisticsBoxNeverShowsThePreviousBatsmansStrikeRate) {
  StartMatch(5);
  BattingScorecard& card = *bat[0];
  card._bstStrikeRateText = NewText("strike rate");
  card._bstRunsText = NewText("runs");
  card._bstBallsText = NewText("balls");
  card._batsmanstats[0]._runs = 7;
  // 7 runs from 14 balls is 7 / 14 x 100 = 50.0. Row 2 has faced no ball, so there is nothing to
  // divide by and the box must write 0.0 itself.
  card._batsmanstats[0]._balls = 14;
  card.UpdateBattingStatsBox(0);
  EXPECT_EQ(card._bstStrikeRateText->text(), "50.0");
  card.UpdateBattingStatsBox(2);
  EXPECT_EQ(card._bstBallsText->text(), "0");
  EXPECT_EQ(card._bstStrikeRateText->text(), "0.0");
}

TEST_F(Displays, StadiumBoardShowsBothTeamsAndTheInningsWhenSwitchedOn) {
  auto& board = world.CreateObject("big screen").AddComponent<ScoreBoardManager>();
  board._team1Txt = NewText("team 1");
  board._team2Txt = NewText("team 2");
  board._scoreTxt = NewText("score");
  board._oversTxt = NewText("overs");
  board._bats1NamTxt = NewText("name 1");
  board._bat1ScoreTxt = NewText("score 1");
  board._bat2ScoreTxt = NewText("score 2");
  board._battingScoreCard1 = bat[0];
  board._battingScoreCard2 = bat[1];
  // The board is off while the ball is bowled, so its texts must be filled from the current state
  // when it is switched on; no frame is run before they are read.
  board.object().SetActive(false);
  // StartMatch gives the over count to the scoring manager but does not set this one, so both are
  // set to 3 to agree.
  AppController::overs = 3;
  StartMatch(3);
  Bowl(Running(2));
  board.object().SetActive(true);
  world.FlushCreated();
  EXPECT_EQ(board._team1Txt->text(), "H XI");
  EXPECT_EQ(board._team2Txt->text(), "A XI");
  EXPECT_EQ(board._scoreTxt->text(), "2");
  EXPECT_EQ(board._oversTxt->text(), "0.1 (3)");
  EXPECT_EQ(board._bats1NamTxt->text(), "H0");
  EXPECT_EQ(board._bat1ScoreTxt->text(), "2 [ 1 ]  * ");
  // Two runs bring the batsmen back to their own ends, so the star stays with the first and the
  // second has still faced nothing.
  EXPECT_EQ(board._bat2ScoreTxt->text(), "0 [ 0 ]");
}

}  // namespace
