// The seven-day calendar on the local clock: 24 to 48 hours between claims walks the days, 48 hours or more
// starts again at day 1, the seventh day is followed by day 1, and a clock moved back never brings a gift early.
#include "game/economy/daily_reward_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/economy/daily_reward.h"
#include "game/economy/reward_box.h"
#include "tests/game/economy/economy_fixture.h"

namespace {

// Wires the daily panel by hand on top of the fixture's store, clock and world. Fields are filled
// in before FlushCreated and the two frames, so the manager starts with its buttons, texts, box
// and seven days in place.
class Calendar : public EconomyTest {
 protected:
  Calendar() {
    // Starting from 0 coins lets a test read the balance itself as the sum of the gifts paid.
    Keeper(world, 0);
    panel = &world.CreateObject("daily rewards");
    daily = &panel->AddComponent<DailyRewardManager>();
    daily->TimeRemainingText = &world.CreateObject("time", panel).AddComponent<engine::Text>();
    daily->reaminigTime = &world.CreateObject("countdown", panel);
    daily->ClaimBtn = &world.CreateObject("claim", panel);
    engine::SceneObject& box_object = world.CreateObject("box", panel);
    box_object.SetActive(false);
    daily->_Rewardbox = &box_object.AddComponent<RewardBox>();
    daily->_Rewardbox->OkBtn = &world.CreateObject("ok", &box_object);
    for (int i = 0; i < 7; ++i) {
      engine::SceneObject& o = world.CreateObject("day" + std::to_string(i), panel);
      DailyReward& d = o.AddComponent<DailyReward>();
      d.id = i;
      // Ids run from 0 to 6 and gifts from 100 to 700, so each amount names its day: id 6 is day 7
      // and pays 700.
      d.rewardCount = 100 * (i + 1);
      d.xlock = &world.CreateObject("lock", &o);
      d.hint = &world.CreateObject("hint", &o);
      d.tickmark = &world.CreateObject("tick", &o);
      daily->_dailyRewards.push_back(&d);
    }
    world.FlushCreated();
    Frames(2);
  }
  // The claim button and the countdown must exclude each other; a panel showing both or neither
  // does not count as offering.
  bool ClaimOffered() const { return daily->ClaimBtn->active_self() && !daily->reaminigTime->active_self(); }
  // Claims the day on offer and lets the box pay; the coins that came.
  int ClaimAndCollect() {
    const int before = coins();
    daily->Claim();
    // The OK button appearing marks the point where the box can be closed; the 30-second limit
    // keeps a box that never gets there from hanging the test.
    world.RunUntil([&] { return daily->_Rewardbox->OkBtn->active_self(); }, 30.0f, kFrame);
    daily->_Rewardbox->OK();
    Frames(2);
    return coins() - before;
  }
  // The day the calendar offers now (1-based), after a refresh.
  int Offered() {
    Frames(2);
    return daily->availableReward + 1;
  }

  engine::SceneObject* panel = nullptr;
  DailyRewardManager* daily = nullptr;
};

TEST_F(Calendar, DayOneAtFirstThenTheStreakRuleAt23To48HoursAndRoundAfterDaySeven) {
  // The default 99 separates a stored -1 from a key that was never written.
  EXPECT_EQ(store().GetInt(PrefsKeys::lastReward, 99), -1) << "the first start writes -1";
  ASSERT_TRUE(ClaimOffered());
  EXPECT_EQ(Offered(), 1);
  EXPECT_EQ(ClaimAndCollect(), 100);
  EXPECT_FALSE(ClaimOffered());
  EXPECT_TRUE(daily->_dailyRewards[0]->tickmark->active_self()) << "day 1 shows as claimed";
  // Frames do not move the clock, which changes only when a test sets now, so the full 24 hours
  // are still left.
  EXPECT_EQ(daily->TimeRemainingText->text(), "24h 00m 00s");

  const std::uint64_t claimed = now;
  struct Case {
    std::uint64_t hours;
    bool offered;
    int day;
    const char* countdown;  // when not offered
  };
  // The day 1 claim is the start of each case. At 10 hours 14 remain; 24 is already due, 47 still
  // continues the streak to day 2, and 48 is the first hour that falls back to day 1.
  const Case cases[] = {{10, false, 2, "14h 00m 00s"}, {23, false, 2, "1h 00m 00s"}, {24, true, 2, ""},
                        {47, true, 2, ""},                 {48, true, 1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hours) + " h after the claim");
    // The claim is written again for each case, because the 48-hour case overwrites it with -1.
    store().SetInt(PrefsKeys::lastReward, 0);
    store().SetString(PrefsKeys::lastRewardTime, engine::Clock::FormatLocal(claimed));
    now = claimed + c.hours * kHour;
    // Offered steps the frames that refresh the panel, so it has to come before the check of the
    // buttons.
    EXPECT_EQ(Offered(), c.day);
    EXPECT_EQ(ClaimOffered(), c.offered);
    if (!c.offered) {
      EXPECT_EQ(daily->TimeRemainingText->text(), c.countdown);
    }
    if (c.hours >= 48) {
      EXPECT_EQ(store().GetInt(PrefsKeys::lastReward, 99), -1) << "the streak is broken";
    }
  }

  // Day 7, then 30 hours later day 1 of a new round.
  store().SetInt(PrefsKeys::lastReward, 5);
  // Index 5 is day 6, and 25 hours lies within the 24 to 48 hour window, so day 7 is due.
  store().SetString(PrefsKeys::lastRewardTime, engine::Clock::FormatLocal(now - 25 * kHour));
  ASSERT_EQ(Offered(), 7);
  EXPECT_EQ(ClaimAndCollect(), 700);
  for (int d = 0; d < 7; ++d) EXPECT_TRUE(daily->_dailyRewards[static_cast<std::size_t>(d)]->tickmark->active_self());
  // 30 hours is inside the window too, so day 1 here comes from the round being complete, not from
  // a broken streak.
  now += 30 * kHour;
  EXPECT_EQ(Offered(), 1);
  EXPECT_TRUE(ClaimOffered());
  EXPECT_EQ(ClaimAndCollect(), 100);
}

TEST_F(Calendar, AClockMovedBackNeverBringsAGiftEarlyAndNeverCountsBelowNothing) {
  ASSERT_EQ(ClaimAndCollect(), 100);
  const std::uint64_t claimed = now;
  struct Case {
    std::uint64_t back_hours;
    const char* countdown;
    std::uint64_t hours_to_wait;  // on the moved clock, until the next gift
  };
  // Ten hours back, the gift is due 24 hours after the claim, which is 10 + 24 = 34 on the moved
  // clock. Three days back, the wait is a plain 24 hours from the moved time.
  for (const Case c : {Case{10, "14h 00m 00s", 34}, Case{72, "24h 00m 00s", 24}}) {
    SCOPED_TRACE("clock moved back " + std::to_string(c.back_hours) + " h");
    store().SetInt(PrefsKeys::lastReward, 0);
    store().SetString(PrefsKeys::lastRewardTime, engine::Clock::FormatLocal(claimed));
    now = claimed - c.back_hours * kHour;
    const std::uint64_t moved = now;
    Frames(2);
    EXPECT_FALSE(ClaimOffered());
    EXPECT_EQ(daily->TimeRemainingText->text(), c.countdown);
    // One hour short of the wait, the gift must still be held back.
    now = moved + (c.hours_to_wait - 1) * kHour;
    Frames(2);
    EXPECT_FALSE(ClaimOffered());
    // One second past the limit, so the result does not hang on the exact tick.
    now = moved + c.hours_to_wait * kHour + engine::Clock::kTicksPerSecond;
    EXPECT_EQ(Offered(), 2);
    EXPECT_TRUE(ClaimOffered());
  }
}

TEST_F(Calendar, ASecondClaimBeforeTheRefreshPaysNothingAndBadStoredValuesFallBack) {
  daily->Claim();
  // No frame runs between the two calls, so the second finds the panel as the first left it.
  daily->Claim();
  world.RunUntil([&] { return daily->_Rewardbox->OkBtn->active_self(); }, 30.0f, kFrame);
  // Sixty more frames give a second payment time to arrive; it would make the balance 200.
  Frames(60);
  EXPECT_EQ(coins(), 100);

  // A stored day beyond the calendar and an unreadable time: day 1 is offered and nothing breaks.
  store().SetInt(PrefsKeys::lastReward, 42);
  // 30 hours would normally bring the next day, so only the stored 42 can send the calendar back
  // to day 1.
  store().SetString(PrefsKeys::lastRewardTime, engine::Clock::FormatLocal(now - 30 * kHour));
  EXPECT_EQ(Offered(), 1);
  store().SetString(PrefsKeys::lastRewardTime, "yesterday-ish");
  EXPECT_EQ(Offered(), 1);
  EXPECT_TRUE(ClaimOffered());
}

}  // namespace
