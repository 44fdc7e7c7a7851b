// The 3D view's share of the window follows the frame times reported to it, within the quality's range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/dynamic_resolution.h"

namespace {

using engine::DynamicResolution;

// A run of frames of equal length, apart from the stalls mixed into it.
struct Stretch {
  int frames;
  float milliseconds;
  int stalls_per_batch = 0;  // frames of 100 ms among each batch's first ones
};

// One play-through: the stretches run in order on a single DynamicResolution, and share is the
// value expected after the last.
struct ResolutionCase {
  const char* name;
  int quality;
  std::vector<Stretch> play;
  float share;
};

class DynamicResolutionTest : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(DynamicResolutionTest, TheViewFollowsTheFrameTimes) {
  const ResolutionCase& c = GetParam();
  DynamicResolution resolution;
  for (const Stretch& stretch : c.play) {
    for (int i = 0; i < stretch.frames; ++i) {
      // Asking for the share stands for drawing a frame. It has to come before each report,
      // because reports made before any share was asked for are ignored.
      resolution.share(c.quality);
      // With stalls_per_batch at 2, frames 0, 1, kBatch and kBatch + 1 take 100 ms, and so on;
      // with 0 the comparison is never true. The count restarts with each stretch.
      const bool stall = static_cast<std::size_t>(i) % DynamicResolution::kBatch <
                         static_cast<std::size_t>(stretch.stalls_per_batch);
      resolution.Report(stall ? 100.0f : stretch.milliseconds);
    }
  }
  EXPECT_NEAR(resolution.share(c.quality), c.share, 1e-4f);
}

// The expected values show the ranges: quality 2 runs from 0.75 down to 0.55, and 0.70 is one step
// of 0.05 below its finest. Frames of 12 ms then neither shrink nor grow it. The last argument
// names each test after its case, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Play, DynamicResolutionTest,
    ::testing::Values(
        ResolutionCase{"FastFramesKeepTheFinestShare", 2, {{400, 3.0f}}, 0.75f},
        ResolutionCase{"SlowFramesShrinkItToTheLowestAndNoFurther", 2, {{400, 30.0f}}, 0.55f},
        ResolutionCase{"FramesWithTimeToSpareGrowItBack", 1, {{400, 30.0f}, {400, 3.0f}}, 0.67f},
        ResolutionCase{"FramesJustInsideTheBudgetHoldIt", 2, {{20, 30.0f}, {400, 12.0f}}, 0.70f},
        ResolutionCase{"TwoStallsInABatchMoveNothing", 0, {{400, 3.0f, 2}}, 0.5f},
        ResolutionCase{"QualityTwoShrinksAtTwentyMilliseconds", 2, {{400, 20.0f}}, 0.55f},
        ResolutionCase{"QualityThreeKeepsTheWindowsResolution", 3, {{400, 40.0f}}, 1.0f}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) { return std::string(info.param.name); });

TEST(DynamicResolution, AChangeOfQualityStartsFromItsFinestShare) {
  DynamicResolution resolution;
  for (int i = 0; i < 200; ++i) {
    resolution.share(2);
    resolution.Report(40.0f);
  }
  // Makes sure the share really fell first; otherwise the next two checks would not show a fresh
  // start.
  ASSERT_LT(resolution.share(2), 0.75f);
  EXPECT_EQ(resolution.share(3), 1.0f);
  EXPECT_EQ(resolution.share(0), 0.5f);
}

// The same 40 ms frames that shrink the share in the test above, but with no share asked for in
// between.
TEST(DynamicResolution, FramesReportedBeforeAnyIsDrawnAreIgnored) {
  DynamicResolution resolution;
  for (int i = 0; i < 200; ++i) resolution.Report(40.0f);
  EXPECT_EQ(resolution.share(2), 0.75f);
}

}  // namespace

namespace {

TEST(DynamicResolution, OnADenseScreenTheSharesAreOfItsPointsAndCrossTheirRangeInAsManyBatches) {
  DynamicResolution resolution;
  resolution.set_pixels_per_point(3.0f);  // a phone's page at a device pixel ratio of 3
  EXPECT_NEAR(resolution.share(2), 0.75f / 3.0f, 1e-6f) << "the quality's finest, of the points";
  EXPECT_NEAR(resolution.share(3), 1.0f / 3.0f, 1e-6f) << "the finest quality draws a pixel per point";
  for (int i = 0; i < 4 * static_cast<int>(DynamicResolution::kBatch); ++i) {
    resolution.share(2);
    resolution.Report(30.0f);
  }
  // From 0.25 to about 0.183, so each batch moves about 0.0167, a third of the desktop's 0.05.
  // Unscaled steps would arrive sooner and change the picture more abruptly.
  EXPECT_NEAR(resolution.share(2), 0.55f / 3.0f, 1e-4f) << "four batches to the lowest, as on the desktop";
  EXPECT_TRUE(resolution.at_lowest());
  EXPECT_FALSE(resolution.at_highest());
  resolution.set_pixels_per_point(1.0f);
  EXPECT_EQ(resolution.share(2), 0.75f) << "a change of screen starts again from the finest";
  EXPECT_TRUE(resolution.at_highest());
}

}  // namespace
