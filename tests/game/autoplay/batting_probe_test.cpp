// What a person batting meets on the real deliveries: at the slowest and the fastest pace the game bowls a
// swipe has a window of at least 150 ms that gives "PERFECT" contact, the slow ball can still be met "LATE",
// and swipes far too early or too late meet nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/autoplay/batting_probe.h"
#include "game/scenes/game_data.h"
#include "tests/game/match/store_fixture.h"

namespace {

const GameData& ProbeData() {
  static const GameData data = LoadGameData(VELMORA_SOURCE_ASSETS);
  return data;
}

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
    ASSERT_TRUE(ProbeBattingPace(ProbeData(), c.pace, setup, probe, error)) << error;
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
