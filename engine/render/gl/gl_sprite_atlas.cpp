/*
 * Packs painted sprites into one texture, row by row, and answers repeat requests from a map. Init
 * needs a current GL context and has to run before the first Find, which uploads into the texture
 * made there. Find moves a pen along the current row and opens another when a picture does not
 * fit. Sprites without a place are remembered by key too, so each key is painted at most once.
 */
#include "engine/render/gl/gl_sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprite_painter.h"
#include "engine/ui/sprite.h"

namespace engine {

namespace {

// Rounds to whole pixels, so 31.6 gives 32; anything below 1, infinite or NaN gives 0. The finite
// check comes first because lround has no defined result for the others.
int PixelSize(float size) { return std::isfinite(size) && size >= 1.0f ? static_cast<int>(std::lround(size)) : 0; }

// The key uses the rounded sizes, so widths 99.6 and 100.4 share one picture of 100 pixels.
std::string KeyOf(const Sprite& sprite) {
  return sprite.name + '|' + sprite.primary.ToHex() + '|' + sprite.secondary.ToHex() + '|' +
         std::to_string(PixelSize(sprite.width)) + 'x' + std::to_string(PixelSize(sprite.height));
}

}  // namespace

GlSpriteAtlas::~GlSpriteAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void GlSpriteAtlas::Init() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Storage allocated without data has undefined contents; the zeros make the gaps between
  // pictures transparent.
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSide) * kSide * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

const GlSpriteAtlas::Region* GlSpriteAtlas::Find(const Sprite& sprite) {
  const std::string key = KeyOf(sprite);
  if (const auto it = regions_.find(key); it != regions_.end()) return &it->second;
  if (unplaced_.count(key)) return nullptr;
  SpritePicture picture =
      PaintSprite(sprite.name, sprite.primary, sprite.secondary, PixelSize(sprite.width), PixelSize(sprite.height));
  std::vector<std::uint8_t>& rgba = picture.pixels.rgba;
  const int w = picture.pixels.width, h = picture.pixels.height;
  if (w <= 0 || h <= 0) {
    unplaced_.insert(key);
    return nullptr;
  }
  // With the pen at 1950, a picture 100 wide would end at 2052 with its gap, past 2048, so it
  // starts a row above the tallest picture of this one.
  if (pen_x_ + w + kGap > kSide) {
    pen_x_ = kGap;
    pen_y_ += shelf_ + kGap;
    shelf_ = 0;
  }
  if (pen_y_ + h + kGap > kSide) {
    if (!warned_full_) {
      Log::Warning("the UI's sprite atlas is full; '" + sprite.name + "' and later sprites draw plain");
    }
    warned_full_ = true;
    unplaced_.insert(key);
    return nullptr;
  }
  // The UI blends with GL_ONE, so colour must already carry its alpha: 200 at alpha 128 becomes
  // 100.
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    const float a = static_cast<float>(rgba[i + 3]) / 255.0f;
    for (std::size_t c = 0; c < 3; ++c) {
      rgba[i + c] = static_cast<std::uint8_t>(std::lround(static_cast<float>(rgba[i + c]) * a));
    }
  }
  // Painted mid-frame, between draws: whatever the UI has bound on the active unit stays bound.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, pen_x_, pen_y_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  // Rows go up the texture from the picture's top row; the screen's y points up. Half a texel in from each edge,
  // so the gap's transparent texels never blend into the picture's border.
  const float side = static_cast<float>(kSide);
  Region region;
  // A picture 32 high at pen_y_ 2 gets v 33.5/2048 at its bottom and 2.5/2048 at its top.
  region.uv_min = {(static_cast<float>(pen_x_) + 0.5f) / side, (static_cast<float>(pen_y_ + h) - 0.5f) / side};
  region.uv_max = {(static_cast<float>(pen_x_ + w) - 0.5f) / side, (static_cast<float>(pen_y_) + 0.5f) / side};
  region.size = {static_cast<float>(w), static_cast<float>(h)};
  region.slice = static_cast<float>(picture.slice);
  pen_x_ += w + kGap;
  shelf_ = std::max(shelf_, h);
  // Map elements stay put when the map grows and none are erased, so the pointer holds as long as
  // the atlas.
  return &regions_.emplace(key, region).first->second;
}

}  // namespace engine
