// The game's own bitmap font for painted text: every glyph it has is its own shape, small letters draw as their
// capitals, anything it lacks as a space, and text lands where and as large as asked.
#include "game/look/stadium/board_font.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};

// The inked pixels of `text` drawn at scale 1 into a picture just large enough, as one string of 0s and 1s.
std::string Glyphs(const std::string& text) {
  engine::Pixels p = engine::Pixels::Filled(BoardTextWidth(text, 1) + 2, 9, {0.0f, 0.0f, 0.0f, 1.0f});
  DrawBoardText(p, text, 1, 8, 1, kInk);
  std::string bits;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) bits += p.At(x, y).r > 0.5f ? '1' : '0';
  }
  return bits;
}

TEST(BoardFont, EveryGlyphIsItsOwnShape) {
  const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/.()-:*";
  std::map<std::string, char> seen;
  for (const char c : chars) {
    SCOPED_TRACE(std::string(1, c));
    EXPECT_TRUE(BoardFontHas(c));
    const std::string bits = Glyphs(std::string(1, c));
    EXPECT_NE(bits.find('1'), std::string::npos) << "drawn as nothing";
    const auto [it, fresh] = seen.emplace(bits, c);
    EXPECT_TRUE(fresh) << "looks like " << it->second;
  }
}

TEST(BoardFont, SmallLettersAreCapitalsAndUnknownCharactersAreSpaces) {
  EXPECT_EQ(Glyphs("kestrel isles"), Glyphs("KESTREL ISLES"));
  for (const char c : {'#', '!', '\t', '\n', '\xc3'}) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_FALSE(BoardFontHas(c));
    EXPECT_EQ(Glyphs(std::string("A") + c + "B"), Glyphs("A B"));
  }
}

TEST(BoardFont, TextSitsAtItsTopLeftAndGrowsWithItsScale) {
  const struct {
    std::string text;
    int scale;
  } cases[] = {{"1", 1}, {"124/3", 2}, {"OVERS 12.4", 3}, {"", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.scale));
    const int width = BoardTextWidth(c.text, c.scale);
    EXPECT_EQ(width, c.text.empty() ? 0 : static_cast<int>(c.text.size() * 6 - 1) * c.scale);
    engine::Pixels p = engine::Pixels::Filled(200, 60, {0.0f, 0.0f, 0.0f, 1.0f});
    const int left = 10, top = 50;
    DrawBoardText(p, c.text, left, top, c.scale, kInk);
    int min_x = 1000, max_x = -1, min_y = 1000, max_y = -1;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        if (p.At(x, y).r < 0.5f) continue;
        min_x = std::min(min_x, x), max_x = std::max(max_x, x);
        min_y = std::min(min_y, y), max_y = std::max(max_y, y);
      }
    }
    if (c.text.empty()) {
      EXPECT_EQ(max_x, -1) << "nothing drawn";
      continue;
    }
    EXPECT_GE(min_x, left);
    EXPECT_LT(max_x, left + width);
    // Rows count up: the glyphs hang from `top` down through seven font pixels.
    EXPECT_LT(max_y, top);
    EXPECT_GE(min_y, top - 7 * c.scale);
    EXPECT_EQ(max_y - min_y + 1, 7 * c.scale) << "a full cell high: every string here has a glyph reaching both ends";
  }
}

}  // namespace
