// The free spin: one per interval, counted on the local clock from the stored time of the last one, across
// restarts; one earned by an advertisement at once; never one early when the clock is moved back.
#include "game/economy/spin_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "game/economy/spin_wheel.h"
#include "tests/game/economy/economy_fixture.h"

namespace {

// 28,800,000 is above 2^24, where a float can no longer hold odd whole numbers, but this even
// value is held exactly, so the interval carries no rounding.
constexpr float kInterval = 8.0f * 3600.0f * 1000.0f;  // 8 hours, in milliseconds

// One run of the game's spin panel: a wheel of coin prizes and the manager with its buttons and labels.
struct SpinPanel {
  // Builds the whole panel and fills in the manager's references before FlushCreated, because the
  // tests read its label and buttons straight after construction, without stepping a frame.
  explicit SpinPanel(engine::World& w) {
    engine::SceneObject& panel = w.CreateObject("spin panel");
    free_btn = &w.CreateObject("FreeSpinBtn", &panel);
    paid_btn = &w.CreateObject("SpinBtn", &panel);
    ad_btn = &w.CreateObject("AdSpinBtn", &panel);
    label = &w.CreateObject("MainTimeTxt", &panel).AddComponent<engine::Text>();
    wheel = &w.CreateObject("wheel", &panel).AddComponent<SpinWheel>();
    // The eight prizes are identical, so it makes no difference to these tests which segment the
    // draw picks.
    for (int i = 0; i < 8; ++i) {
      RG_Reward r;
      r._name = "XP";
      r.value = 5;
      r.prefsValue = "Xp";
      wheel->prize.push_back(r);
    }
    manager = &panel.AddComponent<SpinManager>();
    manager->FreeSpinBtn = free_btn;
    manager->SpinBtn = paid_btn;
    manager->AdSpinBtn = ad_btn;
    manager->MainTimeTxt = label;
    manager->TimeToOpen = kInterval;
    manager->_spinWheel = wheel;
    w.FlushCreated();
  }
  // Needs both halves: the free button shown and the paid one hidden. A panel showing both buttons
  // counts as not offering the free spin.
  bool FreeOffered() const { return free_btn->active_self() && !paid_btn->active_self(); }

  engine::SceneObject* free_btn;
  engine::SceneObject* paid_btn;
  engine::SceneObject* ad_btn;
  engine::Text* label;
  SpinWheel* wheel;
  SpinManager* manager;
};

class FreeSpin : public EconomyTest {
 protected:
  // Uses the free spin and lets the wheel finish.
  void SpinFree(SpinPanel& p) {
    // A failed ASSERT leaves just this helper, not the test that called it. The 13 seconds below
    // must stay longer than the longest turn of the wheel, which is 12.
    ASSERT_TRUE(p.manager->HasFreeSpin());
    p.manager->UseFreeSpin();
    ASSERT_TRUE(p.wheel->spinning);
    ASSERT_TRUE(world.RunUntil([&] { return !p.wheel->spinning; }, 13.0f, kFrame));
  }
};

TEST_F(FreeSpin, TheFirstIsFreeThenOneAfterEachIntervalAndTheTimeSurvivesARestart) {
  {
    SpinPanel p(world);
    EXPECT_EQ(store().GetInt(PrefsKeys::hasFreeSpin, -1), 1) << "a fresh installation has its first spin waiting";
    EXPECT_TRUE(p.FreeOffered());
    EXPECT_EQ(p.label->text(), SpinManager::kSpinNow);
    SpinFree(p);
    EXPECT_EQ(store().GetInt(PrefsKeys::hasFreeSpin, -1), 0);
    EXPECT_FALSE(p.manager->HasFreeSpin());
    EXPECT_FALSE(p.FreeOffered());
  }
  const std::uint64_t used = now;
  Restart();
  struct Case {
    std::uint64_t after;
    bool free;
  };
  // The times are 1 h, 7 h 59 min 58 s and 8 h 0 min 2 s after the spin. The two seconds either
  // side keep the cases off the exact end of the interval.
  for (const Case c : {Case{kHour, false}, Case{8 * kHour - 2 * engine::Clock::kTicksPerSecond, false},
                       Case{8 * kHour + 2 * engine::Clock::kTicksPerSecond, true}}) {
    SCOPED_TRACE("after " + std::to_string(c.after / engine::Clock::kTicksPerSecond) + " s");
    engine::World w;
    // The clock is set before the panel is built, so the new manager starts at the later time, as
    // after a real restart. The world is new for each case, while the stored values carry over.
    now = used + c.after;
    SpinPanel p(w);
    EXPECT_EQ(p.manager->HasFreeSpin(), c.free);
    w.Step(kFrame);
    EXPECT_EQ(p.FreeOffered(), c.free);
  }
}

TEST_F(FreeSpin, MovingTheClockBackNeverGivesASpinEarlyAndTheIntervalRestartsFromTheNewTime) {
  SpinPanel p(world);
  SpinFree(p);
  const std::uint64_t used = now;
  // `used` stays at the first spin's time. The first pass ends with a spin about 7 h after it, so
  // the second pass puts the clock some 727 h behind the latest spin.
  for (const std::uint64_t back : {kHour, 30 * 24 * kHour}) {
    SCOPED_TRACE("clock moved back " + std::to_string(back / kHour) + " h");
    now = used - back;
    Frames(2);
    EXPECT_FALSE(p.manager->HasFreeSpin());
    EXPECT_FALSE(p.FreeOffered());
    EXPECT_EQ(p.label->text(), "8h 00m 00s") << "a whole interval from the clock's new time";
    // Counted from the moved clock: 7 h 59 min 58 s is still too early, and the 4 seconds added
    // next make it 8 h 0 min 2 s.
    now += 8 * kHour - engine::Clock::kTicksPerSecond * 2;
    Frames(2);
    EXPECT_FALSE(p.FreeOffered());
    now += engine::Clock::kTicksPerSecond * 4;
    Frames(2);
    EXPECT_TRUE(p.FreeOffered());
    SpinFree(p);
  }
}

TEST_F(FreeSpin, ASpinEarnedByAnAdvertisementShowsUpAtTheNextStepWhateverTheTimer) {
  SpinPanel p(world);
  SpinFree(p);
  Frames(2);
  ASSERT_FALSE(p.FreeOffered());
  // Sets the stored flag directly and leaves the clock where it is, so the offer that follows
  // can't come from the interval running out.
  store().SetInt(PrefsKeys::hasFreeSpin, 1);
  Frames(2);
  EXPECT_TRUE(p.FreeOffered());
  EXPECT_EQ(p.label->text(), SpinManager::kSpinNow);
}

TEST_F(FreeSpin, TheCountdownReadsHoursMinutesAndSeconds) {
  SpinPanel p(world);
  SpinFree(p);
  const std::uint64_t used = now;
  struct Case {
    std::uint64_t remaining_seconds;
    const char* text;
  };
  for (const Case c : {Case{7 * 3600 + 5 * 60 + 9, "7h 05m 09s"}, Case{59, "0h 00m 59s"}, Case{3600, "1h 00m 00s"}}) {
    // Worked from `used` each time, so the cases don't add up. For 7h 05m 09s, 25,509 s remain of
    // 28,800, which puts the clock 3,291 s after the spin.
    now = used + 8 * kHour - c.remaining_seconds * engine::Clock::kTicksPerSecond;
    p.manager->UpdateText();
    EXPECT_EQ(p.label->text(), c.text);
  }
}

TEST_F(FreeSpin, APressWhileTheWheelTurnsKeepsTheFreeSpin) {
  SpinPanel p(world);
  // Started on the wheel itself and not through the manager, so the turn in progress has not used
  // up the free spin.
  p.wheel->Spin(0);
  ASSERT_TRUE(p.wheel->spinning);
  p.manager->UseFreeSpin();
  EXPECT_EQ(store().GetInt(PrefsKeys::hasFreeSpin, -1), 1);
  EXPECT_TRUE(p.manager->HasFreeSpin());
}

}  // namespace
