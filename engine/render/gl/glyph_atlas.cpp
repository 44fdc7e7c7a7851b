/*
 * Turns text into quads over a texture that is first built up in pixels_ on the CPU. Layout walks
 * the shaped glyphs of a line and asks GlyphFor for each; one met for the first time is
 * rasterised, given a spot by Place and copied into pixels_, with its rows marked dirty. GL sees
 * those rows only at the next Upload, so Load comes first, and Upload belongs between the last
 * Layout and the draw that uses its quads.
 */
#include "engine/render/gl/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {

// The first page holds Latin-1 several times over; each growth doubles the height, up to what the driver allows
// and never past four pages, plenty for every script the UI shows.
constexpr int kFirstHeight = 1024;
constexpr int kMostHeight = 4096;

}  // namespace

// The shaper keeps a reference to fonts_, so fonts_ has to stay declared before shaper_: built
// first, destroyed last.
GlyphAtlas::GlyphAtlas() : shaper_(fonts_) {}

GlyphAtlas::~GlyphAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Load(const FontFiles& fonts, std::string& error) {
  if (!fonts_.Load(fonts, error)) return false;
  GLint most = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  max_height_ = std::clamp(static_cast<int>(most), kFirstHeight, kMostHeight);
  height_ = kFirstHeight;
  pixels_.assign(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), 0);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Zero differs from any real height, which makes the Upload below allocate the texture's
  // storage.
  uploaded_height_ = 0;
  dirty_from_ = dirty_to_ = 0;
  Upload();
  return true;
}

void GlyphAtlas::Upload() {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A grown atlas needs new storage, so everything is sent again and the dirty rows go with it.
  if (uploaded_height_ != height_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    uploaded_height_ = height_;
  } else if (dirty_to_ > dirty_from_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirty_from_, kWidth, dirty_to_ - dirty_from_, GL_RED, GL_UNSIGNED_BYTE,
                    pixels_.data() + static_cast<std::ptrdiff_t>(dirty_from_) * kWidth);
  }
  dirty_from_ = dirty_to_ = 0;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  // Shelf packing, a pixel of gap so neighbours never bleed into each other.
  if (shelf_x_ + w + 1 >= kWidth) {
    shelf_x_ = 1;
    shelf_y_ += shelf_height_ + 1;
    shelf_height_ = 0;
  }
  // Only the height grows, so rows already filled keep their place and earlier glyph positions,
  // held in pixels, stay right.
  while (shelf_y_ + h + 1 >= height_) {
    if (height_ * 2 > max_height_) return false;
    height_ *= 2;
    pixels_.resize(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), 0);
  }
  x = shelf_x_;
  y = shelf_y_;
  shelf_x_ += w + 1;
  shelf_height_ = std::max(shelf_height_, h);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::GlyphFor(int font, std::uint32_t glyph) {
  // Glyph indices repeat between fonts, so the font takes the upper 32 bits: font 2, glyph 5
  // becomes 0x200000005.
  const std::uint64_t key = static_cast<std::uint64_t>(font) << 32 | glyph;
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  Glyph& g = glyphs_[key];  // a glyph that cannot be had stays empty, so it is not tried every frame
  FT_Face face = fonts_.face(font);
  if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER)) return g;
  const FT_GlyphSlot slot = face->glyph;
  const int w = static_cast<int>(slot->bitmap.width);
  const int h = static_cast<int>(slot->bitmap.rows);
  // A space has no bitmap; it stays empty and Layout just moves the pen.
  if (w == 0 || h == 0) return g;
  int x = 0, y = 0;
  if (!Place(w, h, x, y)) {
    if (!said_full_) {
      Log::Warning("the glyph atlas is full at " + std::to_string(kWidth) + "x" + std::to_string(height_) +
                   " pixels: glyphs met from now on are left out");
      said_full_ = true;
    }
    return g;
  }
  for (int row = 0; row < h; ++row) {
    // Bitmap rows lie pitch bytes apart, which may be more than w.
    std::copy_n(slot->bitmap.buffer + row * slot->bitmap.pitch, w,
                pixels_.begin() + static_cast<std::ptrdiff_t>((y + row) * kWidth + x));
  }
  // An empty range starts at y instead of taking the minimum with a stale 0. Rows 1 to 41 joined
  // by a glyph 30 high at 42 become 1 to 72.
  dirty_from_ = dirty_to_ > dirty_from_ ? std::min(dirty_from_, y) : y;
  dirty_to_ = std::max(dirty_to_, y + h);
  g.size = {static_cast<float>(w), static_cast<float>(h)};
  g.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
  g.at = {static_cast<float>(x), static_cast<float>(y)};
  return g;
}

void GlyphAtlas::Layout(std::string_view text, float size, glm::vec2 origin, std::vector<Quad>& out) {
  const float k = size / FontSet::kBaseSize;
  float pen = origin.x;
  for (const ShapedGlyph& shaped : shaper_.Shape(text).glyphs) {
    const Glyph& g = GlyphFor(shaped.font, shaped.glyph);
    if (g.size.x > 0.0f && g.size.y > 0.0f) {
      // Bearing y rises from the baseline to the bitmap's top: with k 0.5, origin y 100, no
      // offset, bearing 40 and height 50, the quad spans 95 to 120.
      const glm::vec2 top_left{pen + (shaped.offset.x + g.bearing.x) * k,
                               origin.y + (shaped.offset.y + g.bearing.y) * k};
      Quad q;
      q.min = {top_left.x, top_left.y - g.size.y * k};
      q.max = {top_left.x + g.size.x * k, top_left.y};
      // Screen y points up, the atlas rows down.
      q.uv_min = {g.at.x, g.at.y + g.size.y};
      q.uv_max = {g.at.x + g.size.x, g.at.y};
      out.push_back(q);
    }
    // Outside the test above, so glyphs without a quad still take up their width.
    pen += shaped.advance * k;
  }
}

float GlyphAtlas::LineWidth(std::string_view line, float size) const {
  // Reads the same shaped line as Layout, so the two agree, and rasterises nothing.
  return shaper_.Shape(line).advance * size / FontSet::kBaseSize;
}

}  // namespace engine
