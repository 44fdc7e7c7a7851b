// Who may bowl: the list built from the eleven, the quota, no two overs running, the player's choice of bowler,
// and the fallbacks when the eleven cannot cover the overs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "scoring_fixture.h"

namespace {

using namespace scoring_test;
using R = playerRole;

// Drives a BowlingScoreCard directly, without a match, and checks which row it sends to bowl.
// NewCard builds the card, applies a team, which fills the _bowlers list, and sends the first
// bowler. BowlOver then feeds it six balls and lets physics steps close the over, at which point
// the card picks the next bowler. The tests hold two kinds of number apart: a row is a place in
// the eleven, while previousBolwer and findNextBowler use an index into _bowlers. NewCard must run
// before the other helpers, because they read the pointers it sets.
class BowlingRules : public ScoringWorld {
 protected:
  // A card for team `team` in innings 1, with the delivery bowler standing ready (so each over ends at the next
  // physics step) and, when asked, the eleven lines of the card with their tags and buttons.
  BowlingScoreCard& NewCard(int team, bool with_lines = false) {
    bowler_ = &world.CreateObject("bowler").AddComponent<Bowler>();
    card_ = &world.CreateObject("bowling card").AddComponent<BowlingScoreCard>();
    card_->id = 1;
    card_->_bowler = &bowler_->object();
    if (with_lines) {
      card_->_SelectBowlerGameObject = &world.CreateObject("choose bowler");
      // Every vector gets its entry for k in the same pass, so index k means the same row of the
      // card in _bgLines, _playerRole and buttons_.
      for (int k = 0; k < BowlingScoreCard::kRows; ++k) {
        engine::SceneObject& line = world.CreateObject("line " + std::to_string(k));
        card_->_bgLines.push_back(&line.AddComponent<engine::Image>());
        line.AddComponent<bowlerSelectID>();
        buttons_.push_back(&line.AddComponent<engine::Button>());
        card_->_playerRole.push_back(&world.CreateObject("role " + std::to_string(k)).AddComponent<engine::Image>());
      }
    }
    // The objects are flushed before the team is applied, so the lines, tags and buttons are in
    // place when ApplyTeam fills them in.
    world.FlushCreated();
    card_->ApplyTeam(team);
    card_->SendFirstBowler();
    return *card_;
  }
  // Six legal dot balls; returns the row that bowled them.
  int BowlOver() {
    // The row is read before the balls go in, because by the time the over has ended the card has
    // already moved on to the next bowler.
    const int row = card_->CurrentBowlerRow();
    for (int i = 0; i < 6; ++i) {
      BallData dot;
      card_->AddToScoreCard(dot);
    }
    Frames(3);  // the over ends at the next physics step
    return row;
  }
  int LineId(int row) const {
    return card_->_bgLines[static_cast<std::size_t>(row)]->object().GetComponent<bowlerSelectID>()->id;
  }

  Bowler* bowler_ = nullptr;
  BowlingScoreCard* card_ = nullptr;
  std::vector<engine::Button*> buttons_;
};

TEST_F(BowlingRules, BowlersAndAllRoundersAreListedHighestRowFirst) {
  BowlingScoreCard& card = NewCard(1, true);
  EXPECT_EQ(card._bowlers, (std::vector<int>{10, 9, 8, 7, 6}));
  EXPECT_EQ(card.CurrentBowlerRow(), 10) << "the first over goes to the last bowler in the team order";
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(card._bgLines[static_cast<std::size_t>(k)]->object().active_self()) << k;
  for (int k = 6; k < 11; ++k) EXPECT_EQ(LineId(k), 10 - k) << "each line stands for its own row in the list";
  EXPECT_EQ(card._playerRole[6]->sprite(), teams_->_allrounderIcon);
  EXPECT_EQ(card._playerRole[7]->sprite(), teams_->_ballIcon);
  EXPECT_FALSE(card._SelectBowlerGameObject->active_self()) << "the computer's team chooses its own bowlers";
}

TEST_F(BowlingRules, NoBowlerExceedsHisQuotaOrBowlsTwoOversRunning) {
  NewCard(1);
  std::map<int, int> overs_by_row;
  int previous = -1;
  // Twenty overs is the tightest case for five bowlers: 5 x 4 overs leaves none to spare, so a
  // poor choice early on would leave the last overs without a bowler who is both rested and within
  // his quota.
  for (int over = 0; over < 20; ++over) {
    const int row = BowlOver();
    EXPECT_NE(row, previous) << "over " << over;
    previous = row;
    ++overs_by_row[row];
  }
  for (const auto& [row, overs] : overs_by_row) {
    EXPECT_LE(card_->_bowlerstats[static_cast<std::size_t>(row)]._balls, BowlingScoreCard::kQuotaBalls) << row;
    // The flag must match the count both ways: set after the fourth over, and still clear for a
    // bowler with fewer.
    EXPECT_EQ(card_->_bowlerstats[static_cast<std::size_t>(row)]._out, overs == 4) << row;
  }
}

TEST_F(BowlingRules, ThePlayerPicksAmongBowlersWithOversLeftExceptTheLastOne) {
  BowlingScoreCard& card = NewCard(0, true);  // the player's own team bowls
  card._highlightedColor = engine::Color{1.0f, 0.8f, 0.0f, 1.0f};
  EXPECT_TRUE(card._SelectBowlerGameObject->active_self());
  // 18 balls are three full overs, so the next over takes row 8 to 24 balls and uses up his quota.
  card._bowlerstats[8]._balls = 18;
  card.SelectBowler(*card._bgLines[8]->object().GetComponent<bowlerSelectID>());
  ASSERT_EQ(card.CurrentBowlerRow(), 8);
  BowlOver();  // row 8's fourth over
  EXPECT_TRUE(card._bowlerstats[8]._out);
  const int next = card.CurrentBowlerRow();
  EXPECT_NE(next, 8);
  for (int k = 6; k < 11; ++k) {
    EXPECT_EQ(buttons_[static_cast<std::size_t>(k)]->interactable(), k != 8) << "row " << k;
  }
  // A click on the used bowler's line is refused; a click on another takes effect at once.
  buttons_[8]->set_interactable(true);
  // The button was made clickable by hand just before, so this click reaches the card's own check.
  // The refusal therefore does not depend on the button being greyed out.
  buttons_[8]->Click();
  EXPECT_EQ(card.CurrentBowlerRow(), next);
  // The pick has to differ from the current bowler, or the click would prove nothing. Rows 6 and 7
  // both have overs left and neither is row 8, so one of them will do.
  const int other = next == 6 ? 7 : 6;
  buttons_[static_cast<std::size_t>(other)]->Click();
  EXPECT_EQ(card.CurrentBowlerRow(), other);
  EXPECT_EQ(card._bgLines[static_cast<std::size_t>(other)]->color(), card._highlightedColor);
}

TEST_F(BowlingRules, TooFewBowlersFallBackInsteadOfStalling) {
  struct Case {
    const char* name;
    std::vector<R> roles;
    int overs;
  };
  // Each eleven runs out in a different way. A single bowler cannot bowl the second over of three,
  // since he bowled the first; with no bowler the list has nobody of the right role to start from;
  // two bowlers cover 2 x 4 = 8 of the twelve overs. In all three the keeper is row 5.
  const std::vector<Case> cases = {
      {"one bowler in a three-over match",
       {R::Batsman, R::Batsman, R::Batsman, R::Batsman, R::Batsman, R::WicketKeeper, R::Batsman, R::Batsman, R::Batsman,
        R::Batsman, R::Bowler},
       3},
      {"no bowler at all",
       {R::Batsman, R::Batsman, R::Batsman, R::Batsman, R::Batsman, R::WicketKeeper, R::Batsman, R::Batsman, R::Batsman,
        R::Batsman, R::Batsman},
       4},
      {"two bowlers for twelve overs",
       {R::Batsman, R::Batsman, R::Batsman, R::Batsman, R::Batsman, R::WicketKeeper, R::Batsman, R::Batsman, R::Batsman,
        R::AllRounder, R::Bowler},
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddTeams(MakeTeam(0, "H", UsualRoles()), MakeTeam(1, "A", c.roles));
    // The capture starts before the card is built, so a fallback reported while the team is
    // applied counts too. It is new for each case, so one case's message cannot satisfy the next.
    engine::Log::Capture log;
    NewCard(1);
    std::vector<int> rows;
    for (int over = 0; over < c.overs; ++over) rows.push_back(BowlOver());
    EXPECT_TRUE(log.Contains("fallback")) << "the card says it fell back";
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_NE(rows[i], rows[i - 1]) << "over " << i;
    for (int row : rows) {
      EXPECT_LE(card_->_bowlerstats[static_cast<std::size_t>(row)]._balls, BowlingScoreCard::kQuotaBalls);
      EXPECT_NE(row, 5) << "the keeper keeps wicket while others can bowl";
    }
    // The card and its bowler are removed and a frame is run before the next case builds its own
    // pair, so two cards do not react to the same steps.
    card_->object().Destroy();
    bowler_->object().Destroy();
    Frames(1);
  }
}

TEST_F(BowlingRules, WhenOnlyThePreviousBowlerOrNobodyHasBallsLeft) {
  NewCard(1);
  engine::Log::Capture log;
  card_->previousBolwer = 0;  // row 10 bowled the last over
  // Rows 0 to 9 are marked as finished, which leaves row 10, index 0 in the list, as the one
  // bowler with balls left, although he bowled the last over.
  for (int k = 0; k < 10; ++k) card_->_bowlerstats[static_cast<std::size_t>(k)]._out = true;
  EXPECT_EQ(card_->findNextBowler(), 0) << "he bowls again rather than nobody";
  EXPECT_TRUE(log.Contains("previous bowler"));

  for (int k = 0; k < 11; ++k) {
    card_->_bowlerstats[static_cast<std::size_t>(k)]._out = true;
    card_->_bowlerstats[static_cast<std::size_t>(k)]._balls = 24;
  }
  // Now everybody is flagged as finished and the ball counts alone decide: row 7 has 30, row 9 has
  // 20 and the others 24, so the answer is index 1, which is row 9.
  card_->_bowlerstats[7]._balls = 30;
  card_->_bowlerstats[9]._balls = 20;
  const int chosen = card_->findNextBowler();
  ASSERT_GE(chosen, 0);
  ASSERT_LT(chosen, static_cast<int>(card_->_bowlers.size()));
  EXPECT_EQ(card_->_bowlers[static_cast<std::size_t>(chosen)], 9) << "the one with the fewest balls";
  EXPECT_TRUE(log.Contains("quota"));
}

}  // namespace
