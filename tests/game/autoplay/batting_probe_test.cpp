// What a person batting meets on the real deliveries: at the slowest and the fastest pace the game bowls a
// swipe has a window of at least 150 ms that gives "PERFECT" contact, the slow ball can still be met "LATE",
// and swipes far too early or too late meet nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/autoplay/batting_probe.h"
#include "game/scenes/game_data.h"
#include "tests/game/match/store_fixture.h"
#include "tests/support/shipped_game_data.h"

namespace {

TEST(BattingProbe, EveryPaceHasAPerfectWindowAndTheSlowBallCanBeMetLate) {
  engine::Log::Capture log;
  FreshInstallation fresh;
  BattingProbeSetup setup;
  setup.step_seconds = 0.02f;  // half the probe's resolution: enough for windows of 150 ms
  const struct {
    float pace;
    bool late;
  } cases[] = {{96.0f, true}, {160.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pace);
    PaceProbe probe;
    std::string error;
    ASSERT_TRUE(ProbeBattingPace(ShippedGameData(), c.pace, setup, probe, error)) << error;
    SCOPED_TRACE(probe.Line());
    ASSERT_TRUE(probe.arrive_seconds.has_value());
    // The clock's word for PERFECT starts at 0.5 s: the ball must reach the bat well after it.
    EXPECT_GT(*probe.arrive_seconds, 0.7f);
    const auto perfect = probe.Window(1);
    ASSERT_TRUE(perfect.has_value());
    EXPECT_GE(perfect->second - perfect->first, 0.15f - 1e-4f);
    EXPECT_EQ(probe.Window(2).has_value(), c.late);
    EXPECT_GT(probe.MissPercent(), 0) << "a swipe far off the ball meets nothing";
    EXPECT_LT(probe.MissPercent(), 80);
  }
}

// A full swing moves the ball visibly by the time it reaches the striker: at least 0.3 m for the biggest
// figure in the squads (80), in proportion for the first bowler's own on each side (a bowler without a
// figure for a side does not swing it that way).
TEST(BattingProbe, AFullSwingMovesTheBallAcrossByTheStriker) {
  engine::Log::Capture log;
  FreshInstallation fresh;
  bool swung = false;
  for (const float swing : {0.0f, 2.0f}) {
    SCOPED_TRACE(swing);
    std::string error;
    const std::optional<SwingProbe> probe = ProbeSwing(ShippedGameData(), 140.0f, swing, BattingProbeSetup{}, error);
    ASSERT_TRUE(probe.has_value()) << error;
    SCOPED_TRACE(std::to_string(probe->moved) + " m, figure " + std::to_string(probe->figure));
    if (probe->figure <= 0.0f) {
      EXPECT_LT(std::fabs(probe->moved), 0.01f);
      continue;
    }
    swung = true;
    EXPECT_GE(std::fabs(probe->moved), 0.3f * probe->figure / 80.0f);
    EXPECT_EQ(probe->moved < 0.0f, swing > 1.0f) << "right swing moves it towards -z, the picture's right";
  }
  EXPECT_TRUE(swung) << "the first bowler swings the ball one way at least";
}

// The line the tool prints: '-' for a class no swipe meets with, windows from the first swipe time to the end
// of the last one.
TEST(BattingProbe, ItsLineNamesTheArrivalTheWindowsAndTheMisses) {
  PaceProbe probe;
  probe.pace_kmh = 140.0f;
  probe.arrive_seconds = 0.812f;
  probe.swipes = {{0.40f, false, 0}, {0.41f, true, 0}, {0.42f, true, 0}, {0.43f, true, 1}, {0.44f, false, 0}};
  EXPECT_EQ(probe.Line(), "pace 140 arrive_ms 812 early 410-430 perfect 430-440 late - miss_pct 40");
  probe.arrive_seconds.reset();
  probe.swipes.clear();
  EXPECT_EQ(probe.Line(), "pace 140 arrive_ms - early - perfect - late - miss_pct 0");
}

}  // namespace
