#include "engine/render/gl/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine {

std::vector<std::uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    std::uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(ok ? cp : '?');
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

GlyphAtlas::~GlyphAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Load(const std::string& font_path, std::string& error) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) {
    error = "the font library would not start";
    return false;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library, font_path.c_str(), 0, &face)) {
    FT_Done_FreeType(library);
    error = "the font '" + font_path + "' could not be read";
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, kBaseSize);
  ascent_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  descent_ = -static_cast<float>(face->size->metrics.descender) / 64.0f;

  // Shelf packing into a square of 1024 pixels, a pixel of gap so neighbours never bleed.
  constexpr int kSide = 1024;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide, 0);
  int x = 1, y = 1, shelf = 0;
  for (int i = 0; i < kCount; ++i) {
    Glyph& g = glyphs_[static_cast<std::size_t>(i)];
    if (FT_Load_Char(face, static_cast<FT_ULong>(kFirst + i), FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot slot = face->glyph;
    const int w = static_cast<int>(slot->bitmap.width);
    const int h = static_cast<int>(slot->bitmap.rows);
    if (x + w + 1 >= kSide) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    if (y + h + 1 >= kSide) break;
    for (int row = 0; row < h; ++row) {
      std::copy_n(slot->bitmap.buffer + row * slot->bitmap.pitch, w,
                  pixels.begin() + static_cast<std::ptrdiff_t>((y + row) * kSide + x));
    }
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.uv_min = {static_cast<float>(x) / kSide, static_cast<float>(y) / kSide};
    g.uv_max = {static_cast<float>(x + w) / kSide, static_cast<float>(y + h) / kSide};
    x += w + 1;
    shelf = std::max(shelf, h);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSide, kSide, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::GlyphFor(std::uint32_t codepoint) const {
  if (codepoint < kFirst || codepoint >= static_cast<std::uint32_t>(kFirst + kCount)) codepoint = '?';
  return glyphs_[codepoint - kFirst];
}

void GlyphAtlas::Layout(std::string_view text, float size, glm::vec2 origin, std::vector<Quad>& out) const {
  const float k = size / kBaseSize;
  float pen = origin.x;
  for (const std::uint32_t cp : DecodeUtf8(text)) {
    const Glyph& g = GlyphFor(cp);
    if (g.size.x > 0.0f && g.size.y > 0.0f) {
      const glm::vec2 top_left{pen + g.bearing.x * k, origin.y + g.bearing.y * k};
      Quad q;
      q.min = {top_left.x, top_left.y - g.size.y * k};
      q.max = {top_left.x + g.size.x * k, top_left.y};
      // Screen y points up, the atlas rows down.
      q.uv_min = {g.uv_min.x, g.uv_max.y};
      q.uv_max = {g.uv_max.x, g.uv_min.y};
      out.push_back(q);
    }
    pen += g.advance * k;
  }
}

float GlyphAtlas::LineWidth(std::string_view line, float size) const {
  float w = 0.0f;
  for (const std::uint32_t cp : DecodeUtf8(line)) w += GlyphFor(cp).advance;
  return w * size / kBaseSize;
}

}  // namespace engine
