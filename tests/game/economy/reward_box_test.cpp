// The reward box: the count in accelerating steps up to exactly the amount, one credit per showing whenever
// the box is closed, experience into "Xp", and the card box that never offers its OK button.
#include "game/economy/reward_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/game/economy/economy_fixture.h"

namespace {

class Box : public EconomyTest {
 protected:
  Box() {
    Keeper(world, 500);
    box_object = &world.CreateObject("reward box");
    box_object->SetActive(false);
    box = &box_object->AddComponent<RewardBox>();
    box->cardsFoundText = &world.CreateObject("counter", box_object).AddComponent<engine::Text>();
    box->TotalCashText2 = &world.CreateObject("total", box_object).AddComponent<engine::Text>();
    box->CoinsCard = &world.CreateObject("coins card", box_object);
    box->XpCard = &world.CreateObject("xp card", box_object);
    box->highlightCash = &world.CreateObject("highlight", box_object);
    box->OkBtn = &world.CreateObject("ok", box_object);
  }
  // Opens the box as the daily calendar does: shown first, then told what it gives in the same frame.
  void Open(RewardBox::RewardType type, int amount) {
    box_object->SetActive(true);
    box->mRewardType = type;
    box->Cashtogive = amount;
  }
  // Every value the counter shows until the OK button appears.
  std::vector<int> CountShown(float seconds) {
    std::vector<int> shown;
    for (float t = 0.0f; t < seconds && !box->OkBtn->active_self(); t += kFrame) {
      world.Step(kFrame);
      const std::string& text = box->cardsFoundText->text();
      if (!text.empty() && (shown.empty() || std::to_string(shown.back()) != text)) shown.push_back(std::stoi(text));
    }
    return shown;
  }

  engine::SceneObject* box_object = nullptr;
  RewardBox* box = nullptr;
};

TEST_F(Box, ItCountsUpInAcceleratingStepsToExactlyTheAmountThenCreditsIt) {
  struct Case {
    int amount;
    std::size_t values_shown;  // 1000: 10 of 50, 20 of 20, 9 of 10 and 11 of 1, 0 and 1000 included
  };
  for (const Case c : {Case{0, 1}, Case{7, 8}, Case{1000, 50}, Case{12345, 0}}) {
    SCOPED_TRACE("amount " + std::to_string(c.amount));
    const int before = coins();
    Open(RewardBox::RewardType::coins, c.amount);
    const std::vector<int> shown = CountShown(60.0f);
    ASSERT_TRUE(box->OkBtn->active_self()) << "the OK button comes once the coins are in";
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), c.amount);
    if (c.values_shown) {
      EXPECT_EQ(shown.size(), c.values_shown);
    }
    for (std::size_t i = 1; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i] - shown[i - 1], RewardBox::Step(c.amount - shown[i - 1])) << "after " << shown[i - 1];
    }
    EXPECT_EQ(coins(), before + c.amount);
    EXPECT_EQ(box->TotalCashText2->text(), "+" + std::to_string(c.amount));
    box->OK();
    EXPECT_TRUE(box->Rewarded);
    EXPECT_FALSE(box_object->active_self());
    EXPECT_EQ(coins(), before + c.amount) << "closing with OK pays nothing more";
  }
}

TEST_F(Box, EachShowingCreditsExactlyOnceWhenEverItIsClosed) {
  // Frames before the box is closed from outside (its panel hidden): before its first wait, while counting,
  // during the highlight, after the credit; and never (it is closed with OK).
  for (const int close_after : {0, 1, 20, 75, 200, -1}) {
    SCOPED_TRACE("closed after " + std::to_string(close_after) + " frames");
    const int before = coins();
    Open(RewardBox::RewardType::coins, 300);
    if (close_after < 0) {
      CountShown(60.0f);
      box->OK();
    } else {
      Frames(close_after);
      box_object->SetActive(false);
    }
    Frames(200);
    EXPECT_EQ(coins(), before + 300);
    EXPECT_TRUE(box->credited());
  }
}

TEST_F(Box, ExperienceGoesToXpAndACardGivesNothingAndNoOkButton) {
  store().SetInt(PrefsKeys::Xp, 40);
  Open(RewardBox::RewardType::xp, 25);
  CountShown(30.0f);
  EXPECT_TRUE(box->OkBtn->active_self());
  EXPECT_EQ(store().GetInt(PrefsKeys::Xp, 0), 65);
  EXPECT_EQ(coins(), 500);
  box->OK();

  Open(RewardBox::RewardType::card, 25);
  Frames(600);
  EXPECT_FALSE(box->OkBtn->active_self());
  box_object->SetActive(false);
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(store().GetInt(PrefsKeys::Xp, 0), 65);
}

TEST_F(Box, WithoutAHighlightTheCoinsStillComeAndTheTotalLineStays) {
  box->highlightCash = nullptr;
  box->TotalCashText2->SetText("unchanged");
  Open(RewardBox::RewardType::coins, 40);
  CountShown(30.0f);
  EXPECT_EQ(coins(), 540);
  EXPECT_EQ(box->TotalCashText2->text(), "unchanged");
}

}  // namespace
