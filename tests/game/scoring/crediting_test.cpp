// How one finished ball is credited on the batting card (batsman, extras, dismissal, change of ends, career
// statistics) and charged on the bowling card (runs, balls, wickets, the over).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "scoring_fixture.h"

namespace {

using namespace scoring_test;

// Plays single balls through a running match and compares what the two cards of the innings
// record. The batting card bat[0] credits the batsmen and the extras, the bowling card bowl[0]
// charges the bowler, and the two must agree on the total. Some tests bowl real deliveries, others
// write the figures into a card and call UpdateUI to check the texts made from them. Index 0 holds
// the cards of the first innings and index 1 those of the second, so team 0 bats on bat[0] and
// bowls on bowl[1].
class Crediting : public MatchRig {
 protected:
  // Team 0 (the player's) bats; the first over is bowled by A10, the highest bowling row of team 1.
  Crediting() { StartMatch(2); }
  const BatsmanStats& row(int k) const { return bat[0]->_batsmanstats[static_cast<std::size_t>(k)]; }
  const BowlerStats& bowler_row(int k) const { return bowl[0]->_bowlerstats[static_cast<std::size_t>(k)]; }
};

TEST_F(Crediting, EachKindOfBallGoesToTheRightBatsmanBowlerAndExtras) {
  struct Case {
    const char* name;
    BallData ball;
    int row;  // row charged with the ball; the striker is row 0, the non-striker row 1
    // Balls charged to the batsman are not the same as legal balls. A no-ball hit for four counts
    // as one ball for him but none for the over, and an untouched wide counts for neither.
    int runs, balls, fours, sixes;
    bool out;
    std::string status;  // of that row
    int extras, legal;
    int bowler_runs, bowler_balls, bowler_wickets;
    // True when the two batsmen finish at opposite ends from where they started: three runs change
    // ends, two do not.
    bool ends_change;
  };
  // The bowler's runs are the batsman's runs plus the extras. The wide with a run gives 1 + 1 = 2
  // and the no-ball hit for four 4 + 1 = 5. A catch off a no-ball leaves the batsman in and the
  // bowler without a wicket, and a run-out is a dismissal that the bowler gets no wicket for.
  const std::vector<Case> cases = {
      {"untouched wide with a run", WideWithRun(), 0, 1, 0, 0, 0, false, "NOT OUT", 1, 0, 2, 0, 0, true},
      {"touched wide", TouchedWide(), 0, 1, 1, 0, 0, false, "NOT OUT", 0, 1, 1, 1, 0, false},
      {"no-ball hit for four", OffANoBall(Boundary(4)), 0, 4, 1, 1, 0, false, "NOT OUT", 1, 0, 5, 0, 0, false},
      {"caught off a no-ball", OffANoBall(Caught()), 0, 0, 1, 0, 0, false, "NOT OUT", 1, 0, 1, 0, 0, false},
      {"caught", Caught(), 0, 0, 1, 0, 0, true, "C", 0, 1, 0, 1, 1, false},
      {"bowled", Bowled(), 0, 0, 1, 0, 0, true, "B", 0, 1, 0, 1, 1, false},
      {"leg before", LegBefore(), 0, 0, 1, 0, 0, true, "LBW", 0, 1, 0, 1, 1, false},
      // The bowler is charged what the batting card credits: the run cut short by the run-out is nobody's.
      {"run out after one run", RunOutAfter(1), 1, 0, 1, 0, 0, true, "Run out", 0, 1, 0, 1, 0, true},
      {"three run", Running(3), 0, 3, 1, 0, 0, false, "NOT OUT", 0, 1, 3, 1, 0, true},
      {"two run", Running(2), 0, 2, 1, 0, 0, false, "NOT OUT", 0, 1, 2, 1, 0, false},
      {"six", Boundary(6), 0, 6, 1, 0, 1, false, "NOT OUT", 0, 1, 6, 1, 0, false},
      {"byes to the boundary", Byes(4), 0, 4, 1, 0, 0, false, "NOT OUT", 0, 1, 4, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one match, so both innings' cards go back to zero before each. Clearing the
    // ball counts also keeps the over and the two-over innings from ending part way through the
    // table, which leaves A10 bowling in every case.
    for (int i = 0; i < 2; ++i) {
      bat[i]->_batsmanstats = {};
      // Clearing the rows also clears their status, so the two openers are put back to the text
      // that the not-out cases expect.
      bat[i]->_batsmanstats[0]._status = bat[i]->_batsmanstats[1]._status = "NOT OUT";
      bat[i]->extras = 0;
      bat[i]->_overballs = 0;
      bat[i]->turnOffFakeBatsman();
      bowl[i]->_bowlerstats = {};
      bowl[i]->thisOverBalls = 0;
    }
    // Several cases leave the batsmen at changed ends. Both are put back, so that row 0 is the
    // striker again and ends_change is measured from the same start.
    batsman1->_myside = batsman1->_runningSide = BatsmanController::Striker;
    batsman2->_myside = batsman2->_runningSide = BatsmanController::NonStriker;

    Bowl(c.ball);

    const BatsmanStats& r = row(c.row);
    EXPECT_EQ(r._runs, c.runs);
    EXPECT_EQ(r._balls, c.balls);
    EXPECT_EQ(r._4s, c.fours);
    EXPECT_EQ(r._6s, c.sixes);
    EXPECT_EQ(r._out, c.out);
    EXPECT_EQ(r._status, c.status);
    // The name is filled in for each dismissal, including the run-out, where the bowler's own
    // wicket count stays at 0.
    EXPECT_EQ(r._bowlername, c.out ? "A10" : "");
    EXPECT_EQ(row(1 - c.row)._runs, 0) << "the other batsman is not credited";
    EXPECT_EQ(bat[0]->extras, c.extras);
    EXPECT_EQ(bat[0]->LegalBalls(), c.legal);
    EXPECT_EQ(bowler_row(10)._runs, c.bowler_runs);
    EXPECT_EQ(bowler_row(10)._balls, c.bowler_balls);
    EXPECT_EQ(bowler_row(10)._wickets, c.bowler_wickets);
    EXPECT_EQ(bowl[0]->thisOverBalls, static_cast<float>(c.legal)) << "only legal balls advance the over";
    // Both batsmen are checked, because a change that moved just one of them would leave two at
    // the same end.
    EXPECT_EQ(batsman1->_myside == BatsmanController::NonStriker, c.ends_change);
    EXPECT_EQ(batsman2->_myside == BatsmanController::Striker, c.ends_change);
    EXPECT_EQ(bat[0]->InningsTotal(), c.runs + c.extras) << "total = runs plus extras";
    EXPECT_EQ(bat[1]->_batsmanstats[0]._runs + bat[1]->extras, 0) << "the other innings' card stays out of it";
  }
}

TEST_F(Crediting, FooterAndStrikeRateTexts) {
  BattingScorecard& card = *bat[0];
  card._totalScoreText = NewText("runs");
  card._oversText = NewText("overs");
  card._extrasText = NewText("extras");
  card._runRateText = NewText("rate");
  card._strikeRateText = NewTexts("sr", 11);
  card._playerNames = NewTexts("name", 11);
  card._statusText = NewTexts("status", 11);
  card._batsmanstats[0]._runs = 40;
  card._batsmanstats[0]._balls = 30;
  card._batsmanstats[1]._runs = 47;
  card._batsmanstats[1]._balls = 14;
  card._batsmanstats[2]._out = card._batsmanstats[3]._out = card._batsmanstats[4]._out = true;
  card._batsmanstats[2]._status = "C";
  card._batsmanstats[2]._bowlername = "A9";
  card.extras = 5;
  // 26 legal balls are 4 overs and 2 balls, shown as 4.2. The total is 40 + 47 + 5 extras = 92 for
  // three out, and the rate is 92 x 6 / 26 = 21.23.
  card._overballs = 26;
  card.UpdateUI();
  EXPECT_EQ(card._totalScoreText->text(), "RUNS : 92-3");
  EXPECT_EQ(card._oversText->text(), "OVERS : 4.2");
  EXPECT_EQ(card._extrasText->text(), "EXTRAS : 5");
  EXPECT_EQ(card._runRateText->text(), "RUN RATE : 21.23");
  EXPECT_EQ(card._strikeRateText[0]->text(), "133.3");
  EXPECT_EQ(card._strikeRateText[1]->text(), "335.7");
  EXPECT_EQ(card._strikeRateText[5]->text(), "") << "no balls, no strike rate";
  // The star goes to row 0, who is on strike, and not to H1, although he is not out either.
  EXPECT_EQ(card._playerNames[0]->text(), "H0 *");
  EXPECT_EQ(card._playerNames[1]->text(), "H1");
  EXPECT_EQ(card._statusText[2]->text(), "C  A9");

  // An innings without a ball bowled must give a rate of 0.00 and not a division by zero.
  card._batsmanstats = {};
  card.extras = 0;
  card._overballs = 0;
  card.UpdateUI();
  EXPECT_EQ(card._totalScoreText->text(), "RUNS : 0-0");
  EXPECT_EQ(card._runRateText->text(), "RUN RATE : 0.00");

  // Scorers round a midpoint up: 1 off 16 balls is 6.25 (6.3), 17 in 8 overs is 2.125 (2.13).
  card._batsmanstats[0]._runs = 1;
  card._batsmanstats[0]._balls = 16;
  card._batsmanstats[1]._runs = 16;
  card._overballs = 48;
  // Both values are exact in binary, so they are true midpoints. Plain printf rounding would go to
  // the even digit and give 6.2 and 2.12, which these expectations rule out.
  card.UpdateUI();
  EXPECT_EQ(card._strikeRateText[0]->text(), "6.3");
  EXPECT_EQ(card._runRateText->text(), "RUN RATE : 2.13");
}

TEST_F(Crediting, BowlersRunsAddUpToTheInningsTotalAfterEveryBall) {
  // A second chance turns a dismissal into a no-ball that carries no run of its own.
  BallData second_chance = Caught();
  second_chance.ballcaught = false;
  second_chance._noBall = true;
  // The list mixes balls whose runs are easily counted differently on the two cards: runs cut
  // short by a run-out, a wide, no-balls with and without runs, and byes. It holds five legal
  // balls, one short of an over.
  const std::vector<BallData> balls = {Running(1),        RunOutAfter(1), RunOutAfter(2), WideWithRun(),
                                       OffANoBall(Boundary(4)), second_chance, Boundary(6), Byes(4)};
  int total = 0;
  // Nothing is reset between balls, so a difference on one ball would stay visible in every later
  // comparison.
  for (const BallData& ball : balls) {
    Bowl(ball);
    total = bat[0]->InningsTotal();
    int charged = 0;
    // The sum runs over all the rows, so it holds whoever bowled.
    for (const BowlerStats& row : bowl[0]->_bowlerstats) charged += row._runs;
    EXPECT_EQ(charged, total) << "after " << balls.size() << " balls";
  }
  // Guards against a pass in which both cards simply stayed at zero.
  EXPECT_GT(total, 0);
}

TEST_F(Crediting, BothCardsMarkThePlayerMarkedCaptain) {
  Team& home = *teams_->FindTeam(0);
  // The team may come with a captain of its own, so all the marks are cleared before row 4 gets
  // the only one.
  for (const PlayerRef& p : home._players) p->isCaptain = false;
  home._players[4]->isCaptain = true;
  bat[0]->_playerNames = NewTexts("batting name", 11);
  bowl[1]->_playerNames = NewTexts("bowling name", 11);
  // The names are written when a team is applied, so the text fields have to be in place first,
  // and a later change of captain shows after another ApplyTeam.
  bat[0]->ApplyTeam(0);
  bowl[1]->ApplyTeam(0);
  for (int k = 0; k < 11; ++k) {
    const std::string expected = home._players[static_cast<std::size_t>(k)]->_playerName + (k == 4 ? " (C)" : "");
    EXPECT_EQ(bat[0]->_playerNames[static_cast<std::size_t>(k)]->text(), expected);
    EXPECT_EQ(bowl[1]->_playerNames[static_cast<std::size_t>(k)]->text(), expected);
  }
  // Nobody of the eleven marked (the captain was dropped): the first player is shown as captain.
  home._players[4]->isCaptain = false;
  bat[0]->ApplyTeam(0);
  EXPECT_EQ(bat[0]->_playerNames[0]->text(), home._players[0]->_playerName + " (C)");
}

TEST_F(Crediting, CountersAtTheEdgeOfTheirRangeSaturate) {
  constexpr int kMax = 2147483647;
  for (std::string_view key : {PrefsKeys::mTotalScore, PrefsKeys::mBallsPlayed, PrefsKeys::mFours,
                               PrefsKeys::thisInning4, PrefsKeys::thisInning6}) {
    store().SetInt(key, kMax);
  }
  // Two below the limit, so the four would pass it by two. Adding without a check would overflow a
  // signed int; the card has to stop at the limit, and the six that follow must leave it there.
  bat[0]->_batsmanstats[0]._runs = kMax - 2;
  Bowl(Boundary(4));
  Bowl(Boundary(6));
  EXPECT_EQ(Stored(PrefsKeys::mTotalScore), kMax);
  EXPECT_EQ(Stored(PrefsKeys::mBallsPlayed), kMax);
  EXPECT_EQ(Stored(PrefsKeys::mFours), kMax);
  EXPECT_EQ(Stored(PrefsKeys::thisInning4), kMax);
  EXPECT_EQ(bat[0]->_batsmanstats[0]._runs, kMax);
  EXPECT_EQ(bat[0]->InningsTotal(), kMax);
}

TEST_F(Crediting, EconomyIsWrittenInTheGeneralFormOfTheRate) {
  BowlingScoreCard& card = *bowl[0];
  card._economyText = NewTexts("economy", 11);
  card._oversText = NewTexts("overs", 11);
  struct Case {
    int runs, balls;
    const char* overs;
    const char* economy;
  };
  // Runs per six balls with up to seven significant digits and no trailing zeros: 15 off 12 is
  // 7.5, 7 off 6 is 7, and 10 off 9 is 6.666667. Runs without a ball bowled give 0, since there is
  // nothing to divide by. Overs are written as overs and odd balls, so 15 balls are 2.3.
  const std::vector<Case> cases = {
      {15, 12, "2.0", "7.5"}, {10, 9, "1.3", "6.666667"}, {7, 6, "1.0", "7"},
      {0, 6, "1.0", "0"},     {4, 0, "0.0", "0"},         {23, 15, "2.3", "9.2"},
  };
  for (const Case& c : cases) {
    card._bowlerstats[7]._runs = c.runs;
    card._bowlerstats[7]._balls = c.balls;
    card.UpdateUI();
    EXPECT_EQ(card._oversText[7]->text(), c.overs);
    EXPECT_EQ(card._economyText[7]->text(), c.economy) << c.runs << " from " << c.balls;
  }
}

TEST_F(Crediting, CareerStatisticsFollowThePlayersTeam) {
  Bowl(Boundary(4));
  Bowl(Boundary(6));
  Bowl(WideWithRun());
  EXPECT_EQ(Stored(PrefsKeys::mFours), 1);
  EXPECT_EQ(Stored(PrefsKeys::mSixes), 1);
  // The wide with a run adds 2, its extra included, so these figures follow the team's total and
  // not one batsman's runs. The ball count below takes in the wide as well, which makes it 3.
  EXPECT_EQ(Stored(PrefsKeys::mTotalScore), 4 + 6 + 2);
  EXPECT_EQ(Stored(PrefsKeys::mHighest), 12);
  EXPECT_EQ(Stored(PrefsKeys::mBallsPlayed), 3);
  EXPECT_EQ(Stored(PrefsKeys::BeatYourBestScore), 12);
  EXPECT_EQ(Stored(PrefsKeys::mWickets), 0);

  // The computer's team batting: only the wickets the player's side takes count.
  MatchManager::_inning = 2;
  // The innings is switched by hand, without finishing the first, so the second card's openers
  // have to be sent in before a ball can be credited to them.
  bat[1]->SendOpeners();
  Bowl(Boundary(4));
  Bowl(Bowled());
  EXPECT_EQ(Stored(PrefsKeys::mFours), 1);
  EXPECT_EQ(Stored(PrefsKeys::mBallsPlayed), 3);
  EXPECT_EQ(Stored(PrefsKeys::mWickets), 1);
  // The 4 runs of the other side leave the highest score at 12.
  EXPECT_EQ(Stored(PrefsKeys::mHighest), 12);
  EXPECT_EQ(Stored(PrefsKeys::BeatYourBestScore), 4) << "written for the innings being batted";
}

TEST_F(Crediting, ShowingTheCardPausesPlayAndHidesTheControls) {
  auto group = [this](const char* name) { return &world.CreateObject(name).AddComponent<engine::CanvasGroup>(); };
  BattingScorecard& card = *bat[0];
  card._panel = &world.CreateObject("panel");
  // Hidden to begin with, so that ShowPanel has to switch it on.
  card._panel->SetActive(false);
  card._scManager = group("score panel");
  card._battingUi = group("batting controls");
  card._bowlUi = group("bowling controls");
  world.FlushCreated();
  card.ShowPanel();
  EXPECT_EQ(world.time_scale(), 0.0f);
  EXPECT_TRUE(card.showing);
  EXPECT_TRUE(card._panel->active_self());
  EXPECT_EQ(card._scManager->alpha(), 0.0f);
  // An invisible group would still catch touches meant for the card, so it must stop blocking them
  // as well as fade out.
  EXPECT_FALSE(card._scManager->blocks_touches());
  EXPECT_EQ(card._battingUi->alpha(), 0.0f);
  EXPECT_FALSE(card._battingUi->interactable());
  EXPECT_FALSE(card._bowlUi->interactable());
  card.ClosePanel();
  EXPECT_FALSE(card.showing);
  EXPECT_FALSE(card._panel->active_self());
  EXPECT_EQ(world.time_scale(), 0.0f) << "closing the batting card restores nothing else";

  // Both cards point at the same three groups: the batting card hid them, and closing the bowling
  // card brings them back and sets time running again. The bowling card was never shown here, so
  // its ClosePanel restores play regardless of that.
  bowl[0]->_scManager = card._scManager;
  bowl[0]->_battingUi = card._battingUi;
  bowl[0]->_bowlUi = card._bowlUi;
  bowl[0]->ClosePanel();
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_EQ(card._scManager->alpha(), 1.0f);
  EXPECT_TRUE(card._scManager->blocks_touches());
  EXPECT_TRUE(card._battingUi->interactable());
  EXPECT_TRUE(card._bowlUi->interactable());
}

}  // namespace
