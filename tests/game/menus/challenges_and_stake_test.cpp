// The challenge list (locks, badges, goal texts, what picking one sets) and the stake picker (its tiers, the
// balance it never exceeds, the stake charged at the start only when the balance holds it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/economy/currency_manager.h"
#include "game/menus/bet_manager.h"
#include "game/menus/challenge_selection.h"
#include "game/menus/main_menu_manager.h"
#include "menus_fixture.h"

namespace {

// Runs the challenge list and the stake picker on panels built by hand, with tables of cases that
// go in through the store and come out as row state, shown texts and the static fields of
// AppController. ChallengeList fills its challenge table in the constructor, and Show then wires a
// panel to that table and switches it on, so a test writes the completed count to the store before
// it calls Show. StakePicker builds its picker once and reuses it for every case, so each case
// sets the balance and the fields it depends on before it acts. AppController is shared by the
// list, the picker and the menu, which is where a choice made in one becomes the match to be
// played.
class ChallengeList : public MenusTest {
 protected:
  ChallengeList() {
    for (int id = 0; id < Challenges::kCount; ++id) {
      // The values vary with the id so that a row reading another row's entry shows it. Row 5 gets
      // kind 5, target 15, 1 + 5 % 5 = 1 over and prize 600; row 49 gets kind 49 % 6 = 1, target
      // 59, 5 overs and prize 5000.
      table._challengeStats.push_back({static_cast<challengeType>(id % 6), 10 + id, 1 + id % 5, 100 * (id + 1)});
    }
  }
  // The list as the menu builds it, shown for the first time.
  void Show() {
    // Panel makes the object inactive, so the list and all its rows are fully wired before
    // SetActive(true) below shows them.
    engine::SceneObject* panel = Panel("challenges");
    list = &panel->AddComponent<ChallengeSelection>();
    list->_nextBtn = Panel("next");
    for (int id = 0; id < Challenges::kCount; ++id) {
      engine::SceneObject& row = world.CreateObject("row", panel);
      row.AddComponent<engine::Button>();
      // Borders and rows are both pushed in id order, so one index serves both vectors and equals
      // the challenge id.
      list->challengBtnsBorders.push_back(&row.AddComponent<engine::Image>());
      Challenge& c = row.AddComponent<Challenge>();
      c.id = id;
      c._challenges = &table;
      c.xLock = &world.CreateObject("lock", &row);
      c.xCompleted = &world.CreateObject("completed", &row);
      c.TitleText = &world.CreateObject("title", &row).AddComponent<engine::Text>();
      c.PrizeText = &world.CreateObject("prize", &row).AddComponent<engine::Text>();
      c.ChallengeText = &world.CreateObject("goal", &row).AddComponent<engine::Text>();
      list->challengBtns.push_back(&c);
    }
    panel->SetActive(true);
    world.FlushCreated();
  }
  const Challenge& At(int id) const { return *list->challengBtns[static_cast<std::size_t>(id)]; }
  // Looks for the button on the challenge's own object, which is why Show adds it to the row
  // itself and not to a child.
  bool Pickable(int id) const { return At(id).object().GetComponent<engine::Button>()->interactable(); }

  Challenges table;
  ChallengeSelection* list = nullptr;
};

TEST_F(ChallengeList, ChallengeNIsOpenOnlyWhileNIsAtMostTheCompletedCount) {
  struct Case {
    const char* what;
    int stored;  // -1: never written
    int open;    // challenges 0..open-1 open
    int completed;
  };
  const Case cases[] = {
      {"fresh install", -1, 1, 0},
      {"five won", 5, 6, 5},
      {"challenge 49 won: every one open and completed", 50, 50, 50},
      {"a damaged count below nothing", -7, 1, 0},
      {"a damaged count beyond the list", 9000, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The store lives through the whole loop and the fresh install writes nothing, so that case
    // has to come first; after any other it would find the earlier count.
    if (c.stored != -1) store().SetInt(PrefsKeys::challengesCompleted, c.stored);
    // Each call builds another panel and moves list to it, so At reads the rows made for this
    // case.
    Show();
    for (int id = 0; id < Challenges::kCount; ++id) {
      // With five won, rows 0 to 5 are open but only 0 to 4 are completed: row 5 is the next to
      // win. With all 50 won there is no such row, so open stays at 50.
      const bool open = id < c.open;
      ASSERT_EQ(!At(id).locked, open) << "challenge " << id;
      EXPECT_EQ(Pickable(id), open);
      EXPECT_EQ(At(id).xLock->active_self(), !open);
      EXPECT_EQ(At(id).xCompleted->active_self(), id < c.completed) << "challenge " << id;
    }
    EXPECT_EQ(AppController::challenge, c.open - 1) << "the list opens on the last open challenge";
  }
}

TEST_F(ChallengeList, EachRowShowsItsGoalTitleAndPrizeAndPickingOneSetsTheMatch) {
  store().SetInt(PrefsKeys::challengesCompleted, 3);
  Show();
  EXPECT_EQ(At(0).ChallengeText->text(), "Score 10 Runs in 1 overs");
  EXPECT_EQ(At(5).ChallengeText->text(), "Restrict Opponents Within 15 Runs in 1 overs");
  EXPECT_EQ(At(49).TitleText->text(), "Challenge 50");
  EXPECT_EQ(At(49).PrizeText->text(), "5000");
  // The first show picks the next challenge to win and offers the next control.
  EXPECT_EQ(AppController::challenge, 3);
  EXPECT_TRUE(list->_nextBtn->active_self());
  // Row 3 was built with kind 3, target 10 + 3, 1 + 3 % 5 = 4 overs and prize 100 * 4, and these
  // are the values the match must now hold.
  list->PickChallenge(3);
  EXPECT_EQ(AppController::challenge, 3);
  EXPECT_EQ(AppController::_thisChallenge, challengeType::HitFours);
  EXPECT_EQ(AppController::challengeTarget, 13);
  EXPECT_EQ(AppController::overs, 4);
  EXPECT_EQ(AppController::matchPrize, 400);
  // Goes over every border, because picking must also leave the other rows white, not just colour
  // the picked one.
  for (int id = 0; id < Challenges::kCount; ++id) {
    EXPECT_EQ(list->challengBtnsBorders[static_cast<std::size_t>(id)]->color(),
              id == 3 ? list->_hilightedColor : engine::Color::White());
  }
}

TEST(ChallengeGoalText, EveryGoalReadsAsThePlayerSeesIt) {
  // The last entry casts a number outside the six kinds above it and expects an empty text. Target
  // 30 and overs 3 differ, so swapping the two arguments would show in the sentence.
  const std::pair<challengeType, const char*> cases[] = {
      {challengeType::ScoreRuns, "Score 30 Runs in 3 overs"},
      {challengeType::HitBoundaries, "Hit 30 Boundaries in 3 overs"},
      {challengeType::HitSixes, "Hit 30 Sixes in 3 overs"},
      {challengeType::HitFours, "Hit 30 Fours in 3 overs"},
      {challengeType::TakeWickets, "Take 30 Wickets in 3 overs"},
      {challengeType::RestrictRuns, "Restrict Opponents Within 30 Runs in 3 overs"},
      {static_cast<challengeType>(17), ""},
  };
  for (const auto& [kind, text] : cases) EXPECT_EQ(Challenge::GoalText(kind, 30, 3), text);
}

class StakePicker : public MenusTest {
 protected:
  StakePicker() {
    coins = &world.CreateObject("coins").AddComponent<CurrencyManager>();
    // The picker's panel stays inactive in these tests, so they call UpdateUI themselves instead
    // of relying on the panel being shown.
    picker = &Panel("overs")->AddComponent<BetManager>();
    picker->_betamountText = &world.CreateObject("stake").AddComponent<engine::Text>();
    picker->_matchPrizeText = &world.CreateObject("prize").AddComponent<engine::Text>();
    picker->freeMatchNote = &world.CreateObject("played for nothing");
    world.FlushCreated();
  }
  void SetBalance(int balance) {
    // Writes the store directly while the currency manager and the picker already exist, so both
    // must take the balance from there when they are next asked.
    store().SetInt(PrefsKeys::Coins, balance);
  }
  CurrencyManager* coins = nullptr;
  BetManager* picker = nullptr;
};

TEST_F(StakePicker, TheStakeMovesBetweenTheSecondAndTheSecondToLastTierAndNeverBeyondTheBalance) {
  // Tiers 50, 100, 200, 500, 1000, 2500.
  struct Case {
    int balance;
    // Tier index counted from 0: 1 is the stake of 100 and 4 the stake of 1000.
    int start;
    const char* presses;  // + Increase, - Decrease
    int stake;
  };
  // In the first row three presses go 100, 200, 500, 1000 and the other four change nothing. With
  // a balance of 600 the second press reaches 500 and the rest stop there. With 60 the start at
  // 100 already falls to 50 before any press.
  const Case cases[] = {
      {100000, 1, "+++++++", 1000},  // the last tier is never reached
      {100000, 4, "------", 100},    // nor the first by going down
      {600, 1, "++++", 500},         // the balance holds 500, not 1000
      {150, 1, "+", 100},            // 200 is more than the balance
      {150, 0, "+", 100},            // the first tier serves only as a start
      {150, 0, "", 50},
      {100000, 0, "+-", 100},
      {60, 1, "", 50},   // only a stake the balance holds is offered
      {20, 1, "+", 0},   // below the lowest tier the match is played for nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " from tier " + std::to_string(c.start) + " " + c.presses);
    SetBalance(c.balance);
    picker->id = c.start;
    // Has to follow the balance and the tier, as it fits the one to the other. In the rows without
    // presses its result alone is checked.
    picker->UpdateUI();
    for (const char* p = c.presses; *p; ++p) *p == '+' ? picker->Increase() : picker->Decrease();
    EXPECT_EQ(AppController::betAmount, c.stake);
    EXPECT_EQ(AppController::matchPrize, 2 * c.stake);
    EXPECT_EQ(picker->_betamountText->text(), std::to_string(c.stake));
    EXPECT_EQ(picker->_matchPrizeText->text(), std::to_string(2 * c.stake));
    EXPECT_EQ(picker->freeMatchNote->active_self(), c.stake == 0) << "the player is told why nothing is staked";
  }
}

TEST_F(StakePicker, OnlyQuickPlayIsChargedAndOnlyWithAStakeTheBalanceHolds) {
  MainMenuManager& menu = world.CreateObject("menu").AddComponent<MainMenuManager>();
  world.FlushCreated();
  struct Case {
    int mode;
    int balance;
    int stake;  // the picker's last stake, which outlives the quick match it was chosen for
    double prize_before;
    int after;
    double prize;  // what a win then pays
  };
  // A balance equal to the stake is still charged: 100 - 100 leaves 0 and the prize stays 200.
  // With 60 against 100 nothing is taken and the prize drops to 0. The challenge prize of 300 is
  // not twice the stake, so working it out again from the stake would show.
  const Case cases[] = {
      {GameMode::QuickPlay, 500, 100, 200, 400, 200},
      {GameMode::QuickPlay, 100, 100, 200, 0, 200},
      {GameMode::QuickPlay, 60, 100, 200, 60, 0},  // a stake the balance cannot hold plays for nothing
      {GameMode::QuickPlay, 0, 50, 100, 0, 0},
      {GameMode::Challenge, 500, 100, 300, 500, 300},
      {GameMode::BeatYourBest, 500, 100, 100, 500, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", " + std::to_string(c.balance) + " staking " +
                 std::to_string(c.stake));
    SetBalance(c.balance);
    AppController::mode = c.mode;
    // Stands in for what the picker or an earlier match left behind; it must be in place before
    // StartGame, which decides on the charge and the prize.
    AppController::betAmount = c.stake;
    AppController::matchPrize = c.prize_before;
    menu.StartGame();
    EXPECT_EQ(coins->GetCoins(), c.after);
    EXPECT_EQ(AppController::matchPrize, c.prize);
  }
}

}  // namespace
