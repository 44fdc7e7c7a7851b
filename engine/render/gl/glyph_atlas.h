#pragma once
// The UI's letters: lines shaped by the TextShaper in the fonts of their scripts, and their glyphs rasterised at
// the fonts' base size into a single-channel texture the first time a text needs them, scaled to whatever size a
// text asks for. Lays a line out into quads and measures it; installed as the UI's text measurer while the window
// draws, so layout decisions use the widths the screen shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include "engine/render/gl/font_set.h"
#include "engine/render/gl/text_shaper.h"
#include "engine/ui/text_measure.h"

namespace engine {

class GlyphAtlas : public TextMeasurer {
 public:
  GlyphAtlas();
  ~GlyphAtlas() override;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Opens the fonts and makes the (empty) texture; false with the reason (no readable Latin font).
  bool Load(const FontFiles& fonts, std::string& error);
  GLuint texture() const { return texture_; }
  // Sends the glyphs rasterised since the last call to the texture, which it leaves bound to the active unit.
  void Upload();
  // What turns a Quad's atlas pixels into texture coordinates; valid after Upload().
  glm::vec2 texel_size() const { return {1.0f / kWidth, 1.0f / static_cast<float>(uploaded_height_)}; }

  struct Quad {
    glm::vec2 min, max;        // screen pixels
    glm::vec2 uv_min, uv_max;  // atlas pixels
  };
  // The quads of one line of UTF-8 text of pixel height `size` with its baseline starting at `origin`.
  void Layout(std::string_view text, float size, glm::vec2 origin, std::vector<Quad>& out);
  // Width of one line, and the font's ascent and descent, for a pixel height `size`.
  float LineWidth(std::string_view line, float size) const override;
  float Ascent(float size) const { return fonts_.ascent() * size / FontSet::kBaseSize; }
  float Descent(float size) const { return fonts_.descent() * size / FontSet::kBaseSize; }

  // The shaped glyphs of one line at the base size (the reference lasts until the next call).
  const ShapedLine& Shape(std::string_view line) const { return shaper_.Shape(line); }
  const FontSet& fonts() const { return fonts_; }
  // The atlas's height in pixels now (its width is fixed); it grows as glyphs arrive.
  int height() const { return height_; }

 private:
  static constexpr int kWidth = 1024;
  struct Glyph {
    glm::vec2 size{0.0f}, bearing{0.0f};
    glm::vec2 at{0.0f};  // top left in the atlas, pixels
  };
  const Glyph& GlyphFor(int font, std::uint32_t glyph);
  // Room for a w by h bitmap on the shelves, the atlas grown if need be; false when it cannot grow further.
  bool Place(int w, int h, int& x, int& y);

  FontSet fonts_;
  mutable TextShaper shaper_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;  // kWidth by height_, rows top down
  int height_ = 0, max_height_ = 0;
  int shelf_x_ = 1, shelf_y_ = 1, shelf_height_ = 0;
  int dirty_from_ = 0, dirty_to_ = 0;  // rows rasterised into since the last upload
  int uploaded_height_ = 0;
  bool said_full_ = false;
  GLuint texture_ = 0;
};

}  // namespace engine
