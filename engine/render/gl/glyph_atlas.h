#pragma once
// The UI's letters: one font rasterised once into a single-channel texture, Latin-1 and the odd symbol at a base size,
// scaled to whatever size a text asks for. Lays a string out into quads and measures it; installed as the UI's
// text measurer while the window draws, so layout decisions use the widths the screen shows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include "engine/ui/text_measure.h"

namespace engine {

class GlyphAtlas : public TextMeasurer {
 public:
  GlyphAtlas() = default;
  ~GlyphAtlas() override;
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Rasterises the font file into a texture; false with the reason (a missing or unreadable font).
  bool Load(const std::string& font_path, std::string& error);
  GLuint texture() const { return texture_; }

  struct Quad {
    glm::vec2 min, max;        // screen pixels
    glm::vec2 uv_min, uv_max;  // in the atlas
  };
  // The quads of one line of UTF-8 text of pixel height `size` with its baseline starting at `origin`.
  void Layout(std::string_view text, float size, glm::vec2 origin, std::vector<Quad>& out) const;
  // Width of one line, and the font's ascent and descent, for a pixel height `size`.
  float LineWidth(std::string_view line, float size) const override;
  float Ascent(float size) const { return ascent_ * size / kBaseSize; }
  float Descent(float size) const { return descent_ * size / kBaseSize; }

 private:
  static constexpr int kBaseSize = 48;  // pixels the glyphs are rasterised at
  static constexpr int kFirst = 32;
  static constexpr int kCount = 224;  // 32 .. 255
  struct Glyph {
    glm::vec2 size{0.0f}, bearing{0.0f};
    float advance = 0.0f;
    glm::vec2 uv_min{0.0f}, uv_max{0.0f};
  };
  const Glyph& GlyphFor(std::uint32_t codepoint) const;

  std::array<Glyph, kCount> glyphs_{};
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  GLuint texture_ = 0;
};

// The code points of a UTF-8 string; broken sequences become '?'.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
