#include "engine/render/render_pace.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderPace;

constexpr double kLate = 40.0;    // 25 frames a second
constexpr double kOnTime = 16.7;  // a 60 Hz display's refresh

// The frames of `windows` judgements at one frame time, each drawn at the quality the pace gave for it.
int Feed(RenderPace& pace, int quality, double frame_ms, int windows) {
  for (int i = 0; i < windows * RenderPace::kWindowFrames; ++i) quality = pace.Next(quality, frame_ms);
  return quality;
}

TEST(RenderPace, LateFramesLowerTheQualityAWindowAtATimeAndOnTimeOnesGiveItBackUpToTheChoice) {
  RenderPace pace;
  int quality = Feed(pace, 3, kLate, 1);
  EXPECT_EQ(quality, 2) << "one step per window";
  quality = Feed(pace, quality, kLate, 5);
  EXPECT_EQ(quality, 0) << "and never below the lowest";
  quality = Feed(pace, quality, 20.0, 50);
  EXPECT_EQ(quality, 0) << "neither late nor on time: stays";
  quality = Feed(pace, quality, kOnTime, RenderPace::kFirstPatience - 1);
  EXPECT_EQ(quality, 0) << "a step up waits for a run of on-time windows";
  quality = Feed(pace, quality, kOnTime, 1);
  EXPECT_EQ(quality, 1);
  quality = Feed(pace, quality, kOnTime, 10 * RenderPace::kFirstPatience);
  EXPECT_EQ(quality, 3) << "back to the player's choice and no higher";
}

TEST(RenderPace, AStepUpThatIsTooSlowIsTakenBackAndTriedAgainOnlyAfterTwiceTheWait) {
  RenderPace pace;
  int quality = Feed(pace, 2, kLate, 1);
  ASSERT_EQ(quality, 1);
  quality = Feed(pace, quality, kOnTime, RenderPace::kFirstPatience);
  ASSERT_EQ(quality, 2);
  quality = Feed(pace, quality, kLate, 1);
  EXPECT_EQ(quality, 1) << "taken back";
  quality = Feed(pace, quality, kOnTime, 2 * RenderPace::kFirstPatience - 1);
  EXPECT_EQ(quality, 1) << "tried again too soon";
  quality = Feed(pace, quality, kOnTime, 1);
  EXPECT_EQ(quality, 2);
}

TEST(RenderPace, AQualitySetByThePlayerIsTheNewCeilingAndARestartForgetsTheFramesSoFar) {
  RenderPace pace;
  int quality = Feed(pace, 3, kOnTime, 3);
  // The player picks 1 in the settings: the pace keeps to it even on a fast device.
  quality = Feed(pace, 1, kOnTime, 10 * RenderPace::kFirstPatience);
  EXPECT_EQ(quality, 1);
  // Frames from before the page was hidden do not count after it.
  for (int i = 0; i < RenderPace::kWindowFrames - 1; ++i) quality = pace.Next(quality, kLate);
  pace.Restart();
  quality = pace.Next(quality, kOnTime);
  EXPECT_EQ(quality, 1);
  quality = Feed(pace, quality, kOnTime, 1);
  EXPECT_EQ(quality, 1);
}

}  // namespace
