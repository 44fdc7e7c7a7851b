// Text in every script the commentary speaks, as the window draws it: words shaped into their conjuncts and drawn
// from their own fonts (real glyphs, not empty boxes), Latin laid out exactly as the font's own advances and
// bitmaps put it, a missing font standing in with the Latin one, and the glyph atlas growing as glyphs arrive
// until it can grow no more.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/glyph_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "window_fixture.h"

namespace {

using engine::TextScript;

struct ScriptWord {
  TextScript script;
  const char* word;  // "cricket", written as each language writes it
  bool joins;        // its consonant cluster becomes one glyph
};
const ScriptWord kWords[] = {
    {TextScript::Devanagari, "क्रिकेट", true},
    {TextScript::Bengali, "ক্রিকেট", true},
    {TextScript::Tamil, "கிரிக்கெட்", false},
    {TextScript::Telugu, "క్రికెట్", true},
};

std::size_t CodePoints(const char* text) { return engine::DecodeUtf8(text).size(); }

class TextShapingTest : public WindowFixture {
 protected:
  TextShapingTest() : WindowFixture(640, 480) {}

  void LoadAtlas(const engine::FontFiles& files = engine::DefaultFontFiles()) {
    std::string error;
    ASSERT_TRUE(atlas_.Load(files, error)) << error;
  }

  engine::GlyphAtlas atlas_;
};

TEST_F(TextShapingTest, EachIndianScriptShapesInItsOwnFontAndDrawsInsideItsRectangle) {
  LoadAtlas();
  for (const ScriptWord& w : kWords) {
    SCOPED_TRACE(w.word);
    const int font = atlas_.fonts().FontFor(w.script);
    EXPECT_NE(font, atlas_.fonts().FontFor(TextScript::Latin)) << "a font of its own";
    const engine::ShapedLine shaped = atlas_.Shape(w.word);
    ASSERT_FALSE(shaped.glyphs.empty());
    for (const engine::ShapedGlyph& g : shaped.glyphs) {
      EXPECT_EQ(g.font, font);
      EXPECT_NE(g.glyph, 0u) << "an empty box where a letter should be";
    }
    if (w.joins) {
      EXPECT_LT(shaped.glyphs.size(), CodePoints(w.word)) << "the conjunct is one glyph";
    }
  }

  // Drawn through the UI: each word's rectangle holds its white letters, and nothing else of them shows.
  std::string texts;
  for (std::size_t i = 0; i < std::size(kWords); ++i) {
    texts += R"(, { "type": "text", "id": "w)" + std::to_string(i) + R"(", "anchor": "center", "position": [0, )" +
             std::to_string(360 - static_cast<int>(i) * 240) + R"(], "size": [1400, 200], "font_size": 120,
               "text": ")" + kWords[i].word + R"(", "color": "#FFFFFF" })";
  }
  const engine::UiLayout layout = engine::UiLayout::FromString(
      R"({ "type": "canvas", "children": [ { "type": "panel", "id": "bg", "anchor": "stretch", "color": "#000000" })" +
          texts + "] }",
      "scripts.json", world_);
  Frame();
  const std::vector<std::uint8_t> frame = Frame();
  for (std::size_t i = 0; i < std::size(kWords); ++i) {
    SCOPED_TRACE(kWords[i].word);
    engine::UiRect r;
    ASSERT_TRUE(world_.GetSystem<engine::UiSystem>().ScreenRectOf(layout.Object("w" + std::to_string(i)), r));
    int lit = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y) {
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
        lit += ColorAt(frame, x, y) == 0xFFFFFFu ? 1 : 0;
      }
    }
    EXPECT_GT(lit, 200) << "solid strokes of the letters";
  }
}

TEST_F(TextShapingTest, LatinIsLaidOutWithTheFontsOwnAdvancesAndBitmaps) {
  LoadAtlas();
  // Pairs a kerning or ligature table would change (AV, To, fi), an accented letter and figures.
  const std::string line = "AVATAR To fit Über 7.25";
  constexpr float kSize = 30.0f;
  const glm::vec2 origin{10.0f, 100.0f};
  std::vector<engine::GlyphAtlas::Quad> quads;
  atlas_.Layout(line, kSize, origin, quads);

  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, engine::DefaultFontFiles()[0].front().c_str(), 0, &face), 0);
  FT_Set_Pixel_Sizes(face, 0, engine::FontSet::kBaseSize);
  const float k = kSize / engine::FontSet::kBaseSize;
  float pen = origin.x;
  std::size_t drawn = 0;
  for (const std::uint32_t c : engine::DecodeUtf8(line)) {
    ASSERT_EQ(FT_Load_Char(face, c, FT_LOAD_RENDER), 0);
    const FT_GlyphSlot slot = face->glyph;
    if (slot->bitmap.width > 0) {
      ASSERT_LT(drawn, quads.size());
      const engine::GlyphAtlas::Quad& q = quads[drawn++];
      EXPECT_FLOAT_EQ(q.min.x, pen + static_cast<float>(slot->bitmap_left) * k) << "glyph " << drawn;
      EXPECT_FLOAT_EQ(q.max.y, origin.y + static_cast<float>(slot->bitmap_top) * k) << "glyph " << drawn;
      EXPECT_FLOAT_EQ(q.max.x - q.min.x, static_cast<float>(slot->bitmap.width) * k) << "glyph " << drawn;
    }
    pen += static_cast<float>(slot->advance.x) / 64.0f * k;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  EXPECT_EQ(drawn, quads.size());
  EXPECT_FLOAT_EQ(atlas_.LineWidth(line, kSize), pen - origin.x);
}

TEST_F(TextShapingTest, AMissingFontIsSaidOnceAndItsScriptFallsBackToTheLatinFont) {
  engine::FontFiles files = engine::DefaultFontFiles();
  files[static_cast<std::size_t>(TextScript::Tamil)] = {"/nonexistent/NotoSansTamil-Bold.ttf"};
  engine::Log::Capture log;
  LoadAtlas(files);
  const char* tamil = kWords[2].word;
  std::vector<engine::GlyphAtlas::Quad> quads;
  for (int i = 0; i < 3; ++i) atlas_.Layout(tamil, 40.0f, {0.0f, 0.0f}, quads);

  int said = 0;
  for (const std::string& line : log.lines()) said += line.find("NotoSansTamil-Bold.ttf") != std::string::npos;
  EXPECT_EQ(said, 1) << "once, when the fonts are opened";
  EXPECT_EQ(atlas_.fonts().FontFor(TextScript::Tamil), atlas_.fonts().FontFor(TextScript::Latin));
  for (const engine::ShapedGlyph& g : atlas_.Shape(tamil).glyphs) EXPECT_EQ(g.font, 0);
  EXPECT_GT(atlas_.LineWidth(tamil, 40.0f), 0.0f) << "still takes room on the line";
  EXPECT_NE(atlas_.fonts().FontFor(TextScript::Telugu), 0) << "the other scripts keep theirs";

  // Without a Latin font nothing could be drawn: that is an error naming the file.
  files[static_cast<std::size_t>(TextScript::Latin)] = {"/nonexistent/Latin.ttf"};
  engine::GlyphAtlas without_latin;
  std::string error;
  EXPECT_FALSE(without_latin.Load(files, error));
  EXPECT_NE(error.find("/nonexistent/Latin.ttf"), std::string::npos) << error;
}

TEST_F(TextShapingTest, TheAtlasGrowsMidFrameKeepsItsGlyphsInPlaceAndSaysOnceWhenItIsFull) {
  // A label drawn alone, then again in a frame whose other text brings more glyphs than the first page holds.
  const engine::UiLayout layout = engine::UiLayout::FromString(R"({ "type": "canvas", "children": [
      { "type": "panel", "id": "bg", "anchor": "stretch", "color": "#000000" },
      { "type": "text", "id": "label", "anchor": "top", "position": [0, -100], "size": [1200, 200], "font_size": 120,
        "text": "Wide 4 Sixes", "color": "#FFFFFF" },
      { "type": "text", "id": "many", "anchor": "bottom", "position": [0, 100], "size": [1800, 300],
        "font_size": 120, "text": "", "color": "#FFFFFF", "active": false } ] })",
                                                               "growth.json", world_);
  Frame();
  const std::vector<std::uint8_t> before = Frame();
  std::string many;
  for (std::uint32_t c = 0x100; c < 0x530; ++c) {  // Latin Extended, Greek and Cyrillic: over a thousand glyphs
    many += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
  }
  layout.Get<engine::Text>("many").SetText(many);
  layout.Object("many").SetActive(true);
  const std::vector<std::uint8_t> after = Frame();

  engine::UiRect r;
  ASSERT_TRUE(world_.GetSystem<engine::UiSystem>().ScreenRectOf(layout.Object("label"), r));
  int changed = 0, lit = 0;
  for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y) {
    for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
      changed += ColorAt(before, x, y) != ColorAt(after, x, y) ? 1 : 0;
      lit += ColorAt(after, x, y) == 0xFFFFFFu ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 200);
  EXPECT_EQ(changed, 0) << "the label's glyphs read from where they were before the atlas grew";

  // The same glyphs in an atlas of the test's own: past the first page, never past what it can hold. Every
  // glyph the Latin font has overfills even the largest atlas: that is said once, and the rest are left out.
  LoadAtlas();
  std::vector<engine::GlyphAtlas::Quad> quads;
  atlas_.Layout(many, 40.0f, {0.0f, 0.0f}, quads);
  EXPECT_GT(atlas_.height(), 1024);
  std::string everything;
  for (std::uint32_t c = 0x800; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;
    if (atlas_.fonts().Covers(0, c)) {
      everything += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  engine::Log::Capture log;
  for (int i = 0; i < 2; ++i) atlas_.Layout(everything, 40.0f, {0.0f, 0.0f}, quads);
  int said = 0;
  for (const std::string& line : log.lines()) said += line.find("glyph atlas is full") != std::string::npos;
  EXPECT_EQ(said, 1);
  for (const engine::GlyphAtlas::Quad& q : quads) EXPECT_LE(std::max(q.uv_min.y, q.uv_max.y), atlas_.height());
}

}  // namespace
