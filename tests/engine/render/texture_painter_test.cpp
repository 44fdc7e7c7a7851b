// Textures are painted by the painter of their pattern; what cannot be painted says why instead of drawing
// garbage, and a picture never writes outside itself.
#include <gtest/gtest.h>

#include "engine/render/pixels.h"
#include "engine/render/texture_painter.h"

namespace {

class TexturePaintersTest : public ::testing::Test {
 protected:
  // The painter registry is static and outlives a single test, so it is emptied here; otherwise
  // "checks" or "broken" would still be registered when the next test runs.
  void TearDown() override { engine::TexturePainters::Clear(); }
};

TEST_F(TexturePaintersTest, PaintsWithThePainterOfThePatternOrSaysWhyNot) {
  // The at(0) call throws on a texture without colours, so whoever asks for this pattern must give
  // at least one, as texture 'a' does below.
  engine::TexturePainters::Register("checks", [](const engine::TextureDesc& d) {
    engine::Pixels p = engine::Pixels::Filled(2, 2, d.colors.at(0));
    p.Set(1, 1, engine::Color::Black());
    return p;
  });
  engine::TexturePainters::Register("broken", [](const engine::TextureDesc&) {
    engine::Pixels p;
    p.width = 4;  // claims a size it has no bytes for
    p.height = 4;
    return p;
  });
  engine::Pixels out;
  std::string why;
  ASSERT_TRUE(engine::TexturePainters::Paint(*engine::MakeTexture("a", "checks", {engine::Color::White()}), out, why));
  EXPECT_EQ(out.At(0, 0), engine::Color::White());
  EXPECT_EQ(out.At(1, 1), engine::Color::Black());

  EXPECT_FALSE(engine::TexturePainters::Paint(*engine::MakeTexture("b", "stripes", {}), out, why));
  EXPECT_NE(why.find("'stripes'"), std::string::npos) << why;
  EXPECT_NE(why.find("'b'"), std::string::npos) << why;
  // Unlike 'stripes', this pattern has a painter, which does run; the picture is refused because 4
  // by 4 pixels are claimed while the byte array is empty.
  EXPECT_FALSE(engine::TexturePainters::Paint(*engine::MakeTexture("c", "broken", {}), out, why));
  EXPECT_NE(why.find("'broken'"), std::string::npos) << why;
}

TEST(Pixels, StaysInsideItself) {
  engine::Pixels p = engine::Pixels::Filled(3, 2, engine::Color::Clear());
  p.Set(-1, 0, engine::Color::White());
  p.Set(3, 1, engine::Color::White());
  // The last two arguments are the far corner, not a size, and lie outside the fill: columns -5 to
  // 1 and rows -5 to 8 are clipped to columns 0 and 1 of both rows, so column 2 stays clear.
  p.FillRect(-5, -5, 2, 9, engine::Color::White());
  EXPECT_EQ(p.At(0, 0), engine::Color::White());
  EXPECT_EQ(p.At(1, 1), engine::Color::White());
  EXPECT_EQ(p.At(2, 0), engine::Color::Clear());
  EXPECT_EQ(p.At(7, 7), engine::Color::Clear());
  EXPECT_TRUE(engine::Pixels::Filled(-2, 5, engine::Color::White()).empty());
}

// The lowest quality shows a surface in its picture's mean: a see-through pixel must not pull the colour towards
// its own (black, when cleared), only the opacity down.
TEST(Pixels, MeanWeighsColoursByTheirOpacity) {
  engine::Pixels half = engine::Pixels::Filled(2, 1, engine::Color::Clear());
  half.Set(0, 0, {1.0f, 0.0f, 0.0f, 1.0f});
  engine::Pixels mixed = engine::Pixels::Filled(2, 1, engine::Color::White());
  mixed.Set(1, 0, engine::Color::Black());
  const struct {
    const char* what;
    engine::Pixels pixels;
    engine::Color mean;
  } cases[] = {
      {"half see-through", half, {1.0f, 0.0f, 0.0f, 0.5f}},
      {"black and white", mixed, {0.5f, 0.5f, 0.5f, 1.0f}},
      {"wholly see-through", engine::Pixels::Filled(3, 3, engine::Color::Clear()), engine::Color::Clear()},
      {"no pixels", engine::Pixels{}, engine::Color::White()},
  };
  for (const auto& c : cases) {
    const engine::Color m = c.pixels.Mean();
    EXPECT_NEAR(m.r, c.mean.r, 0.01f) << c.what;
    EXPECT_NEAR(m.g, c.mean.g, 0.01f) << c.what;
    EXPECT_NEAR(m.b, c.mean.b, 0.01f) << c.what;
    EXPECT_NEAR(m.a, c.mean.a, 0.01f) << c.what;
  }
}

}  // namespace
