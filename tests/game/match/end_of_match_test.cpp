// The end of the match: winner and margin per mode, the prize, the stored progress, the result panel's
// controls, and the rewarded multiplication of the prize.
#include <gtest/gtest.h>

#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "game/economy/reward_ad_panels.h"
#include "game/presentation/win_team_show.h"
#include "match_rig.h"
#include "store_fixture.h"

namespace {

// Plays matches to their end in a MatchRig and checks what they leave on the panels and in the
// store. Each case writes AppController's static settings and the stored values first, then builds
// and starts a rig, settles who bats and hands the totals to PlayInnings. The settings and the
// store outlive the rig, so a case that counts coins or career results has to put them back before
// the next match is built.
class EndOfMatch : public FreshInstall {
 protected:
  // Each case of a table starts from the same balance and no career record.
  static void ForgetProgress() {
    // Coin checks subtract kStartingCoins from the balance, so a prize left over from the previous
    // case would be counted again.
    store().SetInt(PrefsKeys::Coins, MatchRig::kStartingCoins);
    store().DeleteKey(PrefsKeys::mWon);
    store().DeleteKey(PrefsKeys::mLost);
  }
};
using PrefsKeys::TournamentResult_;

// These are team ids: they are compared with _winTeam.TeamID and index kNames. They stand for the
// player and the computer only as long as T1 is 0 and T2 is 1, which the tests here leave
// untouched.
constexpr int kPlayer = 0;
constexpr int kComputer = 1;

struct Result {
  int winner;
  std::string margin;
  int coins_won;
};

// Plays nothing itself: it reads the outcome after PlayInnings has ended the match. The coins are
// the gain over the starting balance, not the balance.
Result Play(MatchRig& rig) {
  return {rig.mm->_winTeam.TeamID, rig.mm->_winScoreText->text(), rig.Coins() - MatchRig::kStartingCoins};
}

// Two-innings matches: the side batting first wins unless the chase reaches the target; a tie goes to it.
TEST_F(EndOfMatch, TwoInningsWinnerAndMargin) {
  // first and chase are innings totals, and wickets are those lost in the chase. They matter to
  // the margin only when the chase succeeds.
  struct Case {
    const char* name;
    bool player_bats_first;
    int first, chase, wickets;
    int winner;
    const char* margin;
  };
  // A defended total wins by the difference, 150 - 145 = 5 runs, and a tie gives 0 runs. A chase
  // wins by the wickets still standing: 121 against 120 with 7 down leaves 10 - 7 = 3.
  const Case cases[] = {
      {"chase falls short, extras included", true, 150, 145, 4, kPlayer, "5 Runs"},
      {"equal totals: the first side wins by 0", true, 150, 150, 9, kPlayer, "0 Runs"},
      {"target reached with 7 down", false, 120, 121, 7, kPlayer, "3 Wickets"},
      {"computer chases down the player", true, 90, 95, 2, kComputer, "8 Wickets"},
      {"computer defends a tie", false, 200, 200, 10, kComputer, "0 Runs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetProgress();
    AppController::mode = GameMode::QuickPlay;
    AppController::matchPrize = 400;
    // A match can end only once, so each case needs a rig of its own.
    MatchRig rig;
    rig.Start();
    // The choice also decides whose total is whose: after ChooseBowling the first total is the
    // computer's and the chase is the player's.
    if (c.player_bats_first) {
      rig.mm->ChooseBatting();
    } else {
      rig.mm->ChooseBowling();
    }
    rig.PlayInnings(c.first, c.chase, c.wickets);
    const Result r = Play(rig);
    EXPECT_EQ(r.winner, c.winner);
    EXPECT_EQ(r.margin, c.margin);
    const bool won = c.winner == kPlayer;
    EXPECT_EQ(r.coins_won, won ? 400 : 0);
    // The label shows what was paid, not what was on offer, so a loss reads 0 although matchPrize
    // is 400.
    EXPECT_EQ(rig.mm->_matchPrizeText->text(), won ? "400" : "0");
    EXPECT_EQ(rig.VisibleRewardButtons(), won ? 1 : 0);
    EXPECT_EQ(rig.LastLine(), won ? "matchWin" : "matchLoose");
    EXPECT_EQ(store().GetInt(PrefsKeys::mWon), won ? 1 : 0);
    EXPECT_EQ(store().GetInt(PrefsKeys::mLost), won ? 0 : 1);
    EXPECT_TRUE(MatchManager::_bMatchEnd);
    EXPECT_TRUE(AppController::showRateUs);
    EXPECT_TRUE(MatchRig::Shown(rig.mm->_restartBtn));
    EXPECT_TRUE(MatchRig::Shown(rig.mm->_HomeBtn));
    EXPECT_FALSE(MatchRig::Shown(rig.mm->_ContinueBtn));
    EXPECT_EQ(rig.mm->_winTeamName->text(), MatchRig::kNames[c.winner]);
    EXPECT_EQ(rig.mm->EndCaptain->_playerName->text(), std::string(MatchRig::kNames[c.winner]) + " 0");
    EXPECT_EQ(rig.mm->_WinTeamCeleberations->_t.TeamID, c.winner);
    EXPECT_TRUE(MatchRig::Shown(rig.mm->_WinTeamCeleberations));
    EXPECT_FALSE(MatchRig::Shown(rig.mm->_battingUI));
    EXPECT_FALSE(MatchRig::Shown(rig.mm->_umpires[0]));
  }
}

TEST_F(EndOfMatch, TheResultPanelOpensOnlyWhenTheCelebrationSaysSoAndTheMatchEndsOnce) {
  MatchRig rig;
  rig.Start();
  rig.mm->ChooseBatting();
  // The flag is static and may carry a value from an earlier match, so it is cleared before the
  // innings and again once the panel has opened.
  WinTeamShow::ShowEndBox = false;
  rig.PlayInnings(100, 50, 10);
  // A whole second passes with the flag down, which shows that the panel waits for the flag and
  // not for a timer. One frame is enough once it is up.
  rig.Run(1.0f);
  EXPECT_FALSE(MatchRig::Shown(rig.mm->MatchEndBox));
  WinTeamShow::ShowEndBox = true;
  rig.world.Step(kFrame);
  EXPECT_TRUE(MatchRig::Shown(rig.mm->MatchEndBox));
  WinTeamShow::ShowEndBox = false;

  // The balance already holds the prize here, so a second payment through either call below would
  // show as a difference.
  const int coins = rig.Coins();
  MatchManager::OnEndInnings();  // announced again: nothing more is paid or counted
  rig.mm->EndMatch();
  EXPECT_EQ(rig.Coins(), coins);
  EXPECT_EQ(store().GetInt(PrefsKeys::mWon), 1);
}

TEST_F(EndOfMatch, TournamentFixturesStoreTheirResultAndTheNextFixture) {
  struct Case {
    int fixture;
    bool won;
    int next;
    int semi_played;
  };
  // Fixture 2 leads to 3, but 3 leads to 5 whether won or lost. Only the lost fixture 3 sets
  // semiPlayed, and after fixture 5 the next id is 6, won or lost.
  const Case cases[] = {
      {0, true, 1, 0}, {2, false, 3, 0}, {3, true, 5, 0}, {3, false, 5, 1}, {5, true, 6, 0}, {5, false, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fixture " << c.fixture << (c.won ? " won" : " lost"));
    ForgetProgress();
    store().SetInt(PrefsKeys::semiPlayed, 0);
    // Starts from -1 because 0 already means a lost fixture; an entry touched by mistake would
    // otherwise look like an unplayed one.
    for (int id = 0; id < PrefsKeys::kTournamentMatches; ++id) store().SetInt(TournamentResult_(id), -1);
    AppController::mode = GameMode::Tournament;
    AppController::_tournamentmatchID = c.fixture;
    MatchRig rig;
    rig.Start();
    rig.mm->ChooseBatting();
    // The player bats first with 100, so 60 in reply is a win and 101, one run past it, is a loss.
    rig.PlayInnings(100, c.won ? 60 : 101, 3);
    EXPECT_EQ(store().GetInt(PrefsKeys::NextPlayId), c.next);
    // Walks all the fixtures, so a result written to a neighbour's entry is caught as well as a
    // missing one.
    for (int id = 0; id < PrefsKeys::kTournamentMatches; ++id) {
      EXPECT_EQ(store().GetInt(TournamentResult_(id)), id == c.fixture ? (c.won ? 1 : 0) : -1) << id;
    }
    EXPECT_EQ(store().GetInt(PrefsKeys::semiPlayed), c.semi_played);
    EXPECT_EQ(store().GetInt(c.won ? PrefsKeys::mWon : PrefsKeys::mLost), 1);
    EXPECT_TRUE(MatchRig::Shown(rig.mm->_ContinueBtn));
    EXPECT_FALSE(MatchRig::Shown(rig.mm->_restartBtn));
    EXPECT_FALSE(MatchRig::Shown(rig.mm->_HomeBtn));
  }
}

TEST_F(EndOfMatch, AFixtureIdOutsideTheTournamentStoresNothing) {
  AppController::mode = GameMode::Tournament;
  AppController::_tournamentmatchID = 9;
  MatchRig rig;
  rig.Start();
  rig.mm->ChooseBatting();
  rig.PlayInnings(100, 60, 3);
  // Asks for the key and not its value, since a stored 0 would mean a loss and must not pass for
  // nothing stored.
  EXPECT_FALSE(store().HasKey(PrefsKeys::NextPlayId));
  EXPECT_FALSE(store().HasKey(TournamentResult_(9)));
  EXPECT_TRUE(rig.log.Contains("tournament fixture 9 does not exist"));
}

TEST_F(EndOfMatch, BeatYourBestAlwaysPaysAndRaisesTheBestOnEqualOrBetter) {
  struct Case {
    int best, score, new_best;
  };
  // 55 replaces 40 and 30 leaves it alone. The equal case ends at 40 either way, and the last row
  // covers a first game without a run.
  const Case cases[] = {{40, 55, 55}, {40, 40, 40}, {40, 30, 40}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << " against " << c.best);
    ForgetProgress();
    AppController::mode = GameMode::BeatYourBest;
    AppController::matchPrize = 100;
    store().SetInt(PrefsKeys::ScoreToBeat, c.best);
    // The score is given twice: here as the stored running score, and to PlayInnings as the
    // innings total. The two must agree.
    store().SetInt(PrefsKeys::BeatYourBestScore, c.score);
    MatchRig rig;
    rig.Start();
    rig.mm->StartMatch();
    rig.PlayInnings(c.score);
    EXPECT_TRUE(MatchRig::Shown(rig.mm->_BeatyourBestEndScreen));
    EXPECT_EQ(rig.mm->_BeatyourBestScore->text(), std::to_string(c.score));
    EXPECT_EQ(rig.mm->_BeatyourBestHighest->text(), std::to_string(c.new_best));
    EXPECT_EQ(store().GetInt(PrefsKeys::ScoreToBeat), c.new_best);
    // The prize does not depend on the best: 30 against 40 still pays the full 100.
    EXPECT_EQ(rig.Coins() - MatchRig::kStartingCoins, 100);
    EXPECT_EQ(rig.mm->_winTeam.TeamID, AppController::T1);
    EXPECT_FALSE(store().HasKey(PrefsKeys::mWon));  // career wins count quick play and tournament only
    EXPECT_TRUE(MatchRig::Shown(rig.mm->_restartBtn));
  }
}

TEST_F(EndOfMatch, ChallengesAreJudgedByTheirGoal) {
  struct Case {
    challengeType kind;
    int target;
    int total, wickets, fours, sixes;
    bool player_wins;
  };
  // Most goals are tried exactly on the target and one short of it. Boundaries add up fours and
  // sixes, so 3 + 2 meets 5 and 3 + 1 does not, while 9 fours do nothing for a goal of sixes.
  // Restricting is strict: 39 is within 40, but 40 itself loses.
  const Case cases[] = {
      {challengeType::ScoreRuns, 30, 30, 0, 0, 0, true},
      {challengeType::ScoreRuns, 30, 29, 0, 0, 0, false},
      {challengeType::HitBoundaries, 5, 0, 0, 3, 2, true},
      {challengeType::HitBoundaries, 5, 0, 0, 3, 1, false},
      {challengeType::HitSixes, 2, 0, 0, 9, 2, true},
      {challengeType::HitSixes, 2, 0, 0, 9, 1, false},
      {challengeType::HitFours, 3, 0, 0, 3, 0, true},
      {challengeType::HitFours, 3, 0, 0, 2, 9, false},
      {challengeType::TakeWickets, 4, 80, 4, 0, 0, true},
      {challengeType::TakeWickets, 4, 10, 3, 0, 0, false},
      {challengeType::RestrictRuns, 40, 39, 0, 0, 0, true},
      {challengeType::RestrictRuns, 40, 40, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumName(c.kind) << " total " << c.total);
    ForgetProgress();
    AppController::mode = GameMode::Challenge;
    AppController::_thisChallenge = c.kind;
    AppController::challengeTarget = c.target;
    AppController::challenge = 4;
    AppController::matchPrize = 250;
    store().SetInt(PrefsKeys::challengesCompleted, 4);
    MatchRig rig;
    rig.Start();
    rig.mm->StartMatch();
    // The counts are written once the match has started, so that they are the ones standing when
    // the innings is judged.
    store().SetInt(PrefsKeys::thisInning4, c.fours);
    store().SetInt(PrefsKeys::thisInning6, c.sixes);
    rig.card1->_wickets = c.wickets;
    rig.PlayInnings(c.total);
    // Compared by team id and not by slot, because in the two bowling challenges the player's team
    // does not bat and so is not the first team.
    EXPECT_EQ(rig.mm->_winTeam.TeamID == AppController::T1, c.player_wins);
    EXPECT_EQ(rig.Coins() - MatchRig::kStartingCoins, c.player_wins ? 250 : 0);
    EXPECT_EQ(store().GetInt(PrefsKeys::challengesCompleted), c.player_wins ? 5 : 4);
    EXPECT_EQ(MatchRig::Shown(rig.mm->challengeWinBox), c.player_wins);
    EXPECT_EQ(MatchRig::Shown(rig.mm->challengeLoseBox), !c.player_wins);
    EXPECT_EQ(MatchRig::Shown(rig.mm->_NextBtn), c.player_wins);
    EXPECT_EQ(MatchRig::Shown(rig.mm->_restartBtn), !c.player_wins);
    EXPECT_TRUE(MatchRig::Shown(rig.mm->_HomeBtn));
  }
}

TEST_F(EndOfMatch, ChallengeProgressOnlyGrows) {
  struct Case {
    int challenge, stored, expected;
  };
  // Winning challenge n lifts the count to n + 1 unless it is already higher. Winning 2 with 2
  // stored gives 3, while replaying 1 with 3 stored would give 2, so 3 stays.
  const Case cases[] = {{2, 2, 3}, {1, 3, 3}, {2, 5, 5}, {5, 5, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "won " << c.challenge << " with " << c.stored);
    store().SetInt(PrefsKeys::challengesCompleted, c.stored);
    AppController::mode = GameMode::Challenge;
    AppController::_thisChallenge = challengeType::ScoreRuns;
    AppController::challengeTarget = 10;
    AppController::challenge = c.challenge;
    MatchRig rig;
    rig.Start();
    rig.mm->StartMatch();
    rig.PlayInnings(10);
    EXPECT_EQ(store().GetInt(PrefsKeys::challengesCompleted), c.expected);
  }
}

TEST_F(EndOfMatch, APrizeIsMultipliedOnceAndOnlyAfterAWin) {
  AppController::matchPrize = 1000;
  {
    MatchRig rig;
    rig.Start();
    rig.mm->ChooseBatting();
    rig.PlayInnings(100, 50, 10);
    ASSERT_EQ(rig.VisibleRewardButtons(), 1);
    rig.mm->Reward3x();
    // The win has already paid 1000, so tripling adds 2000 and does not pay 3000 on top.
    EXPECT_EQ(rig.Coins() - MatchRig::kStartingCoins, 3000);
    EXPECT_EQ(rig.mm->_matchPrizeText->text(), "3000");
    EXPECT_EQ(rig.VisibleRewardButtons(), 0);
    // The first reward uses up the offer, so neither multiplier may change the coins or the label
    // again.
    rig.mm->Reward2x();
    rig.mm->Reward3x();
    EXPECT_EQ(rig.Coins() - MatchRig::kStartingCoins, 3000);
    EXPECT_EQ(rig.mm->_matchPrizeText->text(), "3000");
  }
  // Only the balance and the career record go back; matchPrize stays 1000 for the two matches
  // below.
  ForgetProgress();
  {
    // As the result panel's rewarded advertisement grants it.
    MatchRig rig;
    auto& panels = rig.world.CreateObject("reward panels").AddComponent<RewardAdPanels>();
    panels._matchManager = rig.mm;
    rig.Start();
    rig.mm->ChooseBatting();
    rig.PlayInnings(100, 50, 10);
    // Number 1 picks the doubling: the 1000 paid for the win becomes 2000.
    panels.SetRewardNum(1);
    panels.CheckAndGiveReward();
    EXPECT_EQ(rig.Coins() - MatchRig::kStartingCoins, 2000);
    EXPECT_EQ(rig.mm->_matchPrizeText->text(), "2000");
  }
  ForgetProgress();
  {
    MatchRig rig;  // lost: nothing to multiply
    rig.Start();
    rig.mm->ChooseBatting();
    rig.PlayInnings(100, 101, 1);
    rig.mm->Reward2x();
    EXPECT_EQ(rig.Coins(), MatchRig::kStartingCoins);
    EXPECT_EQ(rig.mm->_matchPrizeText->text(), "0");
  }
}

// PrizeText is static, so no rig or store is needed. 2e9 is there because default stream
// formatting would switch to an exponent at that size.
TEST(PrizeText, IsPlainDecimalAndCoinsTruncate) {
  EXPECT_EQ(MatchManager::PrizeText(1000), "1000");
  EXPECT_EQ(MatchManager::PrizeText(1500.5), "1500.5");
  EXPECT_EQ(MatchManager::PrizeText(0), "0");
  EXPECT_EQ(MatchManager::PrizeText(2e9), "2000000000");
}

TEST_F(EndOfMatch, AFractionalPrizePaysItsWholeCoins) {
  // Rounding would pay 100. The whole part, 99, goes to the balance while the label keeps the
  // fraction.
  AppController::matchPrize = 99.9;
  MatchRig rig;
  rig.Start();
  rig.mm->ChooseBatting();
  rig.PlayInnings(100, 50, 10);
  EXPECT_EQ(rig.Coins() - MatchRig::kStartingCoins, 99);
  EXPECT_EQ(rig.mm->_matchPrizeText->text(), "99.9");
}

}  // namespace
