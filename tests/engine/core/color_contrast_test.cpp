// Contrast as the readable-text guideline measures it, and the shading that brings a background up to it.
#include <gtest/gtest.h>

#include "engine/core/color.h"

namespace {

using engine::Color;

TEST(ColorContrast, RunsFromOneToTwentyOneAndShadingStopsAtTheRatioAsked) {
  EXPECT_NEAR(Color::Contrast(Color::White(), Color::Black()), 21.0f, 0.01f);
  EXPECT_FLOAT_EQ(Color::Contrast(Color::White(), Color::White()), 1.0f);
  EXPECT_FLOAT_EQ(Color::Contrast({0.2f, 0.4f, 0.6f, 1}, Color::White()),
                  Color::Contrast(Color::White(), {0.2f, 0.4f, 0.6f, 1}))
      << "either way round";

  struct Case {
    Color team;
    bool shaded;  // false: it already reads and is left as it is
  };
  for (const Case c : {Case{{1.0f, 0.85f, 0.1f, 1}, true}, Case{{1, 1, 1, 1}, true}, Case{{0.1f, 0.2f, 0.5f, 1}, false}}) {
    const Color bar = Color::DarkenedFor(c.team, Color::White(), 4.5f);
    EXPECT_GE(Color::Contrast(bar, Color::White()), 4.5f);
    if (!c.shaded) {
      EXPECT_EQ(bar, c.team);
      continue;
    }
    // As little as will do: one step lighter would not read.
    const Color lighter{bar.r / 0.95f, bar.g / 0.95f, bar.b / 0.95f, 1};
    EXPECT_LT(Color::Contrast(lighter, Color::White()), 4.5f);
    EXPECT_NEAR(bar.g / bar.r, c.team.g / c.team.r, 1e-4f) << "the hue is kept";
  }
}

}  // namespace
