// Painters registered for a prefix come before the table, the longest prefix first, and a painter that declines
// leaves the sprite to the table.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_painter.h"

namespace engine {
namespace {

SpritePainterFn Solid(Color c, bool accept = true) {
  return [c, accept](std::string_view, int w, int h, SpritePicture& out) {
    out.pixels = Pixels::Filled(w, h, c);
    return accept;
  };
}

class SpritePainterRegistryTest : public ::testing::Test {
 protected:
  ~SpritePainterRegistryTest() override { ClearSpritePainters(); }
};

TEST_F(SpritePainterRegistryTest, TheLongestPrefixPaintsAndADecliningPainterLeavesItToTheTable) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  const SpritePicture table = PaintSprite("flag/3", Color::White(), Color::Black(), 64, 32);
  RegisterSpritePainter("flag/", Solid(red));
  RegisterSpritePainter("flag/big/", Solid(blue));
  struct Case {
    const char* name;
    Color expected;
  };
  for (const Case& c : {Case{"flag/3", red}, Case{"flag/big/3", blue}}) {
    SCOPED_TRACE(c.name);
    const SpritePicture p = PaintSprite(c.name, Color::White(), Color::Black(), 64, 32);
    ASSERT_EQ(p.pixels.width, 64);
    ASSERT_EQ(p.pixels.height, 32);
    EXPECT_EQ(p.pixels.At(10, 10), c.expected);
  }
  EXPECT_EQ(PaintSprite("logo/3", red, blue).pixels.empty(), false);  // no painter: the table's roundel

  RegisterSpritePainter("flag/", Solid(red, false));  // replaces the first, and declines
  const SpritePicture back = PaintSprite("flag/3", Color::White(), Color::Black(), 64, 32);
  EXPECT_EQ(back.pixels.rgba, table.pixels.rgba);
}

}  // namespace
}  // namespace engine
