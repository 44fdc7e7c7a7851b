#include "game/look/appearance_painters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/texture_painter.h"
#include "game/look/appearance_digits.h"
#include "game/squads/appearance_layout.h"

namespace appearance {

namespace {

engine::Color ColorOr(const engine::TextureDesc& d, std::size_t i, const engine::Color& fallback) {
  return i < d.colors.size() ? d.colors[i] : fallback;
}

// The pixel range of a uv rectangle in a picture of that size.
struct PixelRect {
  int x0, y0, x1, y1;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  // Where (0..1, 0..1) inside the rectangle falls.
  float U(int x) const { return (static_cast<float>(x - x0) + 0.5f) / static_cast<float>(width()); }
  float V(int y) const { return (static_cast<float>(y - y0) + 0.5f) / static_cast<float>(height()); }
};

PixelRect Pixels(const UvRect& r, int w, int h) {
  return {static_cast<int>(std::lround(r.u0 * static_cast<float>(w))),
          static_cast<int>(std::lround(r.v0 * static_cast<float>(h))),
          static_cast<int>(std::lround(r.u1 * static_cast<float>(w))),
          static_cast<int>(std::lround(r.v1 * static_cast<float>(h)))};
}

// Fills a rectangle of the picture pixel by pixel from its local (u, v).
template <typename F>
void Fill(engine::Pixels& p, const PixelRect& r, F&& color_at) {
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) p.Set(x, y, color_at(r.U(x), r.V(y), x, y));
  }
}

// Distance round a wrapping u (0 and 1 the same place).
float AroundDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 1.0f - d);
}

}  // namespace

float Speckle(int x, int y, unsigned seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

engine::Color Shade(const engine::Color& c, float amount) {
  const float k = 1.0f + amount;
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// colors: shirt, trousers, trim. The shirt has a collar and hem in the trim and a trim panel down each side; the
// trousers a side stripe; the shoes are white uppers on a dark sole with a trim flash.
engine::Pixels PaintUniform(const engine::TextureDesc& d) {
  constexpr int kSize = 64;
  const engine::Color shirt = ColorOr(d, 0, {0.2f, 0.3f, 0.8f, 1.0f});
  const engine::Color trousers = ColorOr(d, 1, shirt);
  const engine::Color trim = ColorOr(d, 2, engine::Color::White());
  engine::Pixels p = engine::Pixels::Filled(kSize, kSize, shirt);
  Fill(p, Pixels(kShirt, kSize, kSize), [&](float u, float v, int x, int y) {
    // u round the body from the chest (0) by the right side (0.25) and the back (0.5).
    const bool collar = v > 0.93f || (v > 0.82f && AroundDistance(u, 0.0f) < 0.05f - (0.93f - v) * 0.3f);
    const bool hem = v < 0.04f;
    const bool side = AroundDistance(u, 0.25f) < 0.025f || AroundDistance(u, 0.75f) < 0.025f;
    const engine::Color base = collar || hem ? trim : side ? engine::Color::Lerp(shirt, trim, 0.7f) : shirt;
    return Shade(base, 0.05f * Speckle(x, y, 3u) - 0.06f * std::fabs(std::sin(v * 40.0f)) * 0.3f);
  });
  Fill(p, Pixels(kTrousers, kSize, kSize), [&](float u, float, int x, int y) {
    const bool stripe = AroundDistance(u, 0.25f) < 0.04f || AroundDistance(u, 0.75f) < 0.04f;
    return Shade(stripe ? trim : trousers, 0.05f * Speckle(x, y, 5u));
  });
  Fill(p, Pixels(kShoes, kSize, kSize), [&](float u, float v, int x, int y) {
    if (v < 0.22f) return engine::Color{0.12f, 0.12f, 0.13f, 1.0f};
    const bool flash = v > 0.4f && v < 0.55f && std::fabs(u - 0.5f) < 0.35f;
    return Shade(flash ? trim : engine::Color{0.93f, 0.93f, 0.91f, 1.0f}, 0.03f * Speckle(x, y, 7u));
  });
  return p;
}

// colors: pads, helmet, trim. Pads in vertical bolsters with two straps; the helmet shell with a trim band and
// the grille in steel tinted by the trim; gloves with finger rolls; glasses dark lenses in a trim frame.
engine::Pixels PaintKit(const engine::TextureDesc& d) {
  constexpr int kSize = 64;
  const engine::Color pads = ColorOr(d, 0, engine::Color::White());
  const engine::Color helmet = ColorOr(d, 1, {0.1f, 0.1f, 0.3f, 1.0f});
  const engine::Color trim = ColorOr(d, 2, engine::Color::White());
  engine::Pixels p = engine::Pixels::Filled(kSize, kSize, pads);
  Fill(p, Pixels(kPads, kSize, kSize), [&](float u, float v, int x, int y) {
    const bool strap = std::fabs(v - 0.3f) < 0.04f || std::fabs(v - 0.72f) < 0.04f;
    const float rib = std::fabs(std::sin(u * 3.14159f * 8.0f));
    return Shade(strap ? trim : pads, -0.18f * (1.0f - rib) + 0.03f * Speckle(x, y, 11u));
  });
  Fill(p, Pixels(kHelmet, kSize, kSize), [&](float, float v, int x, int y) {
    const bool band = v < 0.1f;
    return Shade(band ? trim : helmet, 0.04f * Speckle(x, y, 13u) + 0.12f * v);
  });
  Fill(p, Pixels(kGrille, kSize, kSize), [&](float, float, int, int) {
    return engine::Color::Lerp({0.62f, 0.64f, 0.68f, 1.0f}, trim, 0.3f);
  });
  Fill(p, Pixels(kGloves, kSize, kSize), [&](float u, float v, int x, int y) {
    const bool roll = v > 0.45f && std::fabs(std::sin(u * 3.14159f * 4.0f)) < 0.35f;
    return Shade(v < 0.3f ? trim : pads, (roll ? -0.2f : 0.0f) + 0.03f * Speckle(x, y, 17u));
  });
  Fill(p, Pixels(kGlasses, kSize, kSize), [&](float u, float v, int, int) {
    const bool frame = v < 0.2f || v > 0.8f || u < 0.1f || u > 0.9f;
    return frame ? trim : engine::Color{0.08f, 0.09f, 0.12f, 1.0f};
  });
  return p;
}

// Near white, so the registry's skin colour (the material's colour) shows; value varies the grain.
engine::Pixels PaintSkin(const engine::TextureDesc& d) {
  constexpr int kSize = 32;
  engine::Pixels p = engine::Pixels::Filled(kSize, kSize, engine::Color::White());
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      p.Set(x, y, Shade({0.97f, 0.97f, 0.97f, 1.0f}, 0.025f * Speckle(x, y, 19u + static_cast<unsigned>(d.value))));
    }
  }
  return p;
}

// value: the face variant (0..15): the hair style in its lowest two bits, the brows and eyes above; colors:
// hair. White is skin: the material's colour turns it into the player's skin tone, so only the features are
// painted in colour.
engine::Pixels PaintFace(const engine::TextureDesc& d) {
  constexpr int kWide = 64, kHigh = 64;
  const engine::Color hair = ColorOr(d, 0, {0.17f, 0.11f, 0.08f, 1.0f});
  const int variant = std::clamp(d.value, 0, 15);
  const int style = variant & 3, look = variant >> 2;
  const engine::Color lips{0.78f, 0.52f, 0.50f, 1.0f}, eye{0.10f, 0.08f, 0.07f, 1.0f};
  engine::Pixels p = engine::Pixels::Filled(kWide, kHigh, engine::Color::White());
  const float eye_apart = 0.055f + 0.006f * static_cast<float>(look);
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kWide, v = (static_cast<float>(y) + 0.5f) / kHigh;
      const float from_front = AroundDistance(u, kFaceFrontU);  // 0 at the nose, 0.5 at the back of the head
      engine::Color c = Shade({0.98f, 0.98f, 0.98f, 1.0f}, 0.02f * Speckle(x, y, 23u));
      // The hairline: high over the face, low at the back; a shaved head keeps only a short crop on top.
      const float front_line = style == 2 ? 0.86f : 0.74f;
      const float back_line = style == 1 ? 0.28f : style == 2 ? 0.7f : 0.45f;
      float line = front_line + (back_line - front_line) * std::clamp((from_front - 0.12f) / 0.2f, 0.0f, 1.0f);
      if (style == 3) line += 0.03f * Speckle(x, 0, 29u);  // curls: a ragged edge
      if (v > line) c = Shade(hair, 0.12f * Speckle(x, y, 31u));
      // Brows, eyes, nose shade and mouth on the front.
      const float du = u - kFaceFrontU;
      const float side = std::fabs(du);
      if (std::fabs(side - eye_apart) < 0.022f && std::fabs(v - 0.64f) < 0.012f + 0.004f * (look & 1)) c = hair;
      if (std::fabs(side - eye_apart) < 0.012f && std::fabs(v - 0.585f) < 0.018f) c = eye;
      if (side < 0.012f && v > 0.47f && v < 0.56f) c = Shade(c, -0.08f);
      if (side < 0.04f - 0.01f * (look >> 1) && std::fabs(v - 0.4f) < 0.012f) c = lips;
      // The ears, a touch darker, at the sides.
      if (std::fabs(from_front - 0.25f) < 0.03f && std::fabs(v - 0.55f) < 0.06f && v < line) c = Shade(c, -0.1f);
      p.Set(x, y, c);
    }
  }
  return p;
}

// An overlay over the face, clear where it shows nothing. value: the variant in the loader's order (beard,
// stubble, moustache, sunscreen, headband); colors: hair.
engine::Pixels PaintFaceMask(const engine::TextureDesc& d) {
  constexpr int kSize = 64;
  const engine::Color hair = ColorOr(d, 0, {0.17f, 0.11f, 0.08f, 1.0f});
  engine::Pixels p = engine::Pixels::Filled(kSize, kSize, engine::Color::Clear());
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
      const float side = AroundDistance(u, kFaceFrontU);
      // The jaw: from ear to ear below the cheeks, narrowing to the chin.
      const bool jaw = side < 0.22f && v > 0.2f && v < 0.47f - side * 0.5f && !(side < 0.035f && v > 0.37f);
      engine::Color c = engine::Color::Clear();
      switch (d.value) {
        case 0:
          if (jaw) c = Shade(hair, 0.1f * Speckle(x, y, 37u));
          break;
        case 1:
          if (jaw && Speckle(x, y, 41u) > 0.1f) c = hair.WithAlpha(0.55f);
          break;
        case 2:
          if (side < 0.05f && std::fabs(v - 0.435f) < 0.014f) c = hair;
          break;
        case 3:
          if ((side < 0.014f && v > 0.46f && v < 0.57f) || (std::fabs(side - 0.06f) < 0.018f && std::fabs(v - 0.5f) < 0.02f)) {
            c = {0.97f, 0.97f, 0.98f, 0.9f};
          }
          break;
        default:
          if (std::fabs(v - 0.765f) < 0.03f) c = {0.95f, 0.95f, 0.95f, 1.0f};
          break;
      }
      p.Set(x, y, c);
    }
  }
  return p;
}

// value: the number; colors: the digits, the shirt behind them. Opaque: the patch sits on the shirt's back and
// shows the shirt's own colour round the digits. The digits centre on the patch's middle (appearance_layout.h).
engine::Pixels PaintNumber(const engine::TextureDesc& d) {
  constexpr int kWide = 80, kHigh = 64;
  const engine::Color ink = ColorOr(d, 0, engine::Color::White());
  const engine::Color shirt = ColorOr(d, 1, {0.2f, 0.3f, 0.8f, 1.0f});
  engine::Pixels p = engine::Pixels::Filled(kWide, kHigh, shirt);
  const int number = std::clamp(d.value, 0, 99);
  // Two digits fill about 60 % of the width; the centre is where the patch's middle reads the picture.
  const int scale = 4;
  const int cx = static_cast<int>(std::lround(std::fmod(kNumberCentreU, 1.0f) * kWide));
  DrawNumber(p, number, cx, kHigh / 2, scale, ink, Shade(shirt, -0.45f));
  return p;
}

void RegisterAppearancePainters() {
  engine::TexturePainters::Register("uniform", PaintUniform);
  engine::TexturePainters::Register("kit", PaintKit);
  engine::TexturePainters::Register("skin", PaintSkin);
  engine::TexturePainters::Register("face", PaintFace);
  engine::TexturePainters::Register("face_mask", PaintFaceMask);
  engine::TexturePainters::Register("number", PaintNumber);
}

}  // namespace appearance
