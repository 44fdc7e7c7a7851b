#include "engine/render/render_pace.h"

#include <gtest/gtest.h>

#include "engine/render/dynamic_resolution.h"

namespace {

using engine::DynamicResolution;
using engine::RenderPace;

constexpr double kLate = 40.0;    // 25 frames a second
constexpr double kOnTime = 16.7;  // a 60 Hz display's refresh

// What a page's frame tells: the time since the last refresh (the pace's) and the frame's own work (the view's
// share). A late frame's work is its whole time; one on time with little work leaves the view room to grow.
struct Frames {
  double interval_ms;
  float work_ms;
};
constexpr Frames kSlow{kLate, static_cast<float>(kLate)};
constexpr Frames kQuick{kOnTime, 3.0f};

// The frames of `windows` judgements, each drawn at the quality the pace gave and the share the view chose.
int Feed(RenderPace& pace, DynamicResolution& view, int quality, Frames frames, int windows) {
  for (int i = 0; i < windows * RenderPace::kWindowFrames; ++i) {
    view.share(quality);
    view.Report(frames.work_ms);
    quality = pace.Next(quality, frames.interval_ms, view);
  }
  return quality;
}

TEST(RenderPace, LateFramesLowerTheQualityAWindowAtATimeAndOnTimeOnesGiveItBackUpToTheChoice) {
  RenderPace pace;
  DynamicResolution view;
  int quality = Feed(pace, view, 3, kSlow, 1);
  EXPECT_EQ(quality, 2) << "one step per window";
  quality = Feed(pace, view, quality, kSlow, 5);
  EXPECT_EQ(quality, 0) << "and never below the lowest";
  quality = Feed(pace, view, quality, {20.0, 12.0f}, 50);
  EXPECT_EQ(quality, 0) << "neither late nor on time: stays";
  quality = Feed(pace, view, quality, kQuick, RenderPace::kFirstPatience - 1);
  EXPECT_EQ(quality, 0) << "a step up waits for a run of on-time windows";
  quality = Feed(pace, view, quality, kQuick, 1);
  EXPECT_EQ(quality, 1);
  quality = Feed(pace, view, quality, kQuick, 10 * RenderPace::kFirstPatience);
  EXPECT_EQ(quality, 3) << "back to the player's choice and no higher";
}

TEST(RenderPace, BetweenQualitiesItStepsOnlyWhereTheViewsShareHasReachedTheEndOfItsRange) {
  RenderPace pace;
  DynamicResolution view;
  // Late frames whose work stays within the budget's middle: the view holds its finest share, so the cheaper
  // step, a smaller view, has not been tried, and the quality stays.
  int quality = Feed(pace, view, 2, {kLate, 12.0f}, 3);
  EXPECT_EQ(quality, 2);
  EXPECT_TRUE(view.at_highest());
  // Slow work shrinks the view to its lowest, and only then is the quality lowered.
  quality = Feed(pace, view, quality, kSlow, 1);
  EXPECT_EQ(quality, 1);
  // On time, but with work that holds the view below its finest: no time to spare for a finer quality.
  quality = Feed(pace, view, quality, kSlow, 2);
  ASSERT_EQ(quality, 0);
  ASSERT_TRUE(view.at_lowest());
  quality = Feed(pace, view, quality, {kOnTime, 12.0f}, 10 * RenderPace::kFirstPatience);
  EXPECT_EQ(quality, 0);
  EXPECT_FALSE(view.at_highest());
}

TEST(RenderPace, AStepUpThatIsTooSlowIsTakenBackAndTriedAgainOnlyAfterTwiceTheWait) {
  RenderPace pace;
  DynamicResolution view;
  int quality = Feed(pace, view, 2, kSlow, 1);
  ASSERT_EQ(quality, 1);
  quality = Feed(pace, view, quality, kQuick, RenderPace::kFirstPatience);
  ASSERT_EQ(quality, 2);
  quality = Feed(pace, view, quality, kSlow, 1);
  EXPECT_EQ(quality, 1) << "taken back";
  quality = Feed(pace, view, quality, kQuick, 2 * RenderPace::kFirstPatience - 1);
  EXPECT_EQ(quality, 1) << "tried again too soon";
  quality = Feed(pace, view, quality, kQuick, 1);
  EXPECT_EQ(quality, 2);
}

TEST(RenderPace, AQualitySetByThePlayerIsTheNewCeilingAndARestartForgetsTheFramesSoFar) {
  RenderPace pace;
  DynamicResolution view;
  int quality = Feed(pace, view, 3, kQuick, 3);
  // The player picks 1 in the settings: the pace keeps to it even on a fast device.
  quality = Feed(pace, view, 1, kQuick, 10 * RenderPace::kFirstPatience);
  EXPECT_EQ(quality, 1);
  // Frames from before the page was hidden do not count after it.
  for (int i = 0; i < RenderPace::kWindowFrames - 1; ++i) quality = pace.Next(quality, kLate, view);
  pace.Restart();
  quality = pace.Next(quality, kOnTime, view);
  EXPECT_EQ(quality, 1);
  quality = Feed(pace, view, quality, kQuick, 1);
  EXPECT_EQ(quality, 1);
}

}  // namespace

namespace {

TEST(RenderPace, BelowTheLowestQualityADenseScreensCanvasGivesUpPixelsAndGetsThemBackFirst) {
  RenderPace pace;
  DynamicResolution view;
  pace.set_screen_pixels_per_point(3.0f);  // a phone's page at a device pixel ratio of 3
  EXPECT_EQ(pace.pixels_per_point_limit(), 3.0f);
  int quality = Feed(pace, view, 0, kSlow, 1);
  EXPECT_EQ(quality, 0);
  EXPECT_EQ(pace.pixels_per_point_limit(), 2.0f) << "the lowest quality at its smallest view: fewer pixels";
  quality = Feed(pace, view, quality, kSlow, 5);
  EXPECT_EQ(pace.pixels_per_point_limit(), 1.0f) << "down to one a point and no further";
  quality = Feed(pace, view, quality, kQuick, RenderPace::kFirstPatience);
  EXPECT_EQ(pace.pixels_per_point_limit(), 1.5f) << "on time again: pixels come back a step at a time";
  quality = Feed(pace, view, quality, kQuick, 2 * RenderPace::kFirstPatience);
  EXPECT_EQ(pace.pixels_per_point_limit(), 3.0f);
  EXPECT_EQ(quality, 0) << "the player's choice was the lowest";

  RenderPace plain;  // a screen of one pixel a point has nothing to give up
  DynamicResolution plain_view;
  Feed(plain, plain_view, 0, kSlow, 3);
  EXPECT_EQ(plain.pixels_per_point_limit(), 1.0f);
}

}  // namespace
