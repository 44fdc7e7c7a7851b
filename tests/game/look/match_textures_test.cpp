// The strip's creases are painted where the ground data puts the stumps, and the mown grass tiles without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/pixels.h"
#include "engine/render/texture_painter.h"
#include "game/look/match_textures.h"

namespace {

engine::Pixels Painted(const engine::TextureRef& texture) {
  engine::Pixels out;
  std::string why;
  EXPECT_TRUE(engine::TexturePainters::Paint(*texture, out, why)) << why;
  return out;
}

bool IsPaint(const engine::Color& c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }

TEST(MatchTextures, CreasesSitWhereTheStumpsAre) {
  GroundData ground;
  ground.pitch.size = {26.0f, 0.2f, 3.05f};
  ground.stumps.x = 10.06f;
  const engine::Pixels strip = Painted(match_build::PitchTexture(ground));
  ASSERT_FALSE(strip.empty());
  const auto column = [&](float x) { return static_cast<int>((x + 13.0f) / 26.0f * strip.width); };
  const auto row = [&](float z) { return static_cast<int>((z + 1.525f) / 3.05f * strip.height); };
  for (const float end : {-1.0f, 1.0f}) {
    // The popping crease runs right across; the bowling crease stops at the return creases.
    EXPECT_TRUE(IsPaint(strip.At(column(end * 8.84f), row(1.45f))));
    EXPECT_TRUE(IsPaint(strip.At(column(end * 10.06f), row(0.0f))));
    EXPECT_FALSE(IsPaint(strip.At(column(end * 10.06f), row(1.45f))));
    EXPECT_TRUE(IsPaint(strip.At(column(end * 9.5f), row(1.32f))));
  }
  EXPECT_FALSE(IsPaint(strip.At(column(0.0f), row(0.0f))));  // the middle of the strip is bare

  // Another ground's strip is another picture.
  ground.stumps.x = 9.0f;
  EXPECT_NE(match_build::PitchTexture(ground)->name, match_build::PitchTexture(GroundData{})->name);
}

TEST(MatchTextures, MownGrassTilesWithoutASeam) {
  const engine::Pixels grass = Painted(match_build::MownGrassTexture());
  ASSERT_FALSE(grass.empty());
  const int last = grass.height - 1, half = grass.height / 2;
  for (int x = 0; x < grass.width; x += 7) {
    // Across the wrap the two sides are the same band; across the middle the bands differ.
    EXPECT_NEAR(grass.At(x, last).g, grass.At(x, 0).g, 0.1f);
  }
  EXPECT_GT(std::fabs(grass.At(0, 0).g - grass.At(0, half).g), 0.05f);
}

}  // namespace
