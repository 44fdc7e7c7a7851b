#pragma once
// Turns a line of text into positioned glyphs: cut into runs by script, each run shaped by HarfBuzz in its own
// font, with its script's rules (Indian scripts reorder vowel signs and join consonants into conjuncts, so the
// glyphs are not the characters). Lines are kept once shaped: the UI asks for the same texts every frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/gl/font_set.h"

struct hb_buffer_t;

namespace engine {

// Positions in pixels at FontSet::kBaseSize, y up.
struct ShapedGlyph {
  int font = 0;
  std::uint32_t glyph = 0;  // the font's glyph index; 0 is its empty box
  glm::vec2 offset{0.0f};   // from the pen
  float advance = 0.0f;
};
struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;
  float advance = 0.0f;  // the whole line's
};

class TextShaper {
 public:
  explicit TextShaper(const FontSet& fonts);
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // The glyphs of one line of UTF-8 text (broken sequences show as '?'). The reference lasts until the next call.
  const ShapedLine& Shape(std::string_view line);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void ShapeRun(const std::vector<std::uint32_t>& text, const TextRun& run, ShapedLine& out);

  const FontSet& fonts_;
  hb_buffer_t* buffer_ = nullptr;
  std::unordered_map<std::string, ShapedLine, Hash, std::equal_to<>> lines_;
};

// The code points of a UTF-8 string; broken sequences become '?'.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
