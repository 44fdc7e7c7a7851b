#include "game/scenes/menu_backdrop.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/pixels.h"
#include "engine/render/sprite_painter.h"

namespace match_build {

namespace {

constexpr engine::Color kSkyTop{0.02f, 0.05f, 0.12f, 1.0f};
constexpr engine::Color kSkyLow{0.07f, 0.16f, 0.32f, 1.0f};
constexpr engine::Color kStands{0.03f, 0.06f, 0.12f, 1.0f};
constexpr engine::Color kField{0.1f, 0.36f, 0.18f, 1.0f};
constexpr engine::Color kFieldLit{0.2f, 0.55f, 0.26f, 1.0f};
constexpr engine::Color kGlow{1.0f, 0.93f, 0.7f, 1.0f};

// Fractions of the picture, y up: where the stands' rim and the field's far edge lie.
constexpr float kRim = 0.42f;
constexpr float kFieldEdge = 0.26f;
// The floodlights along the rim, left to right.
constexpr float kLights[] = {0.08f, 0.3f, 0.7f, 0.92f};

engine::Color Over(const engine::Color& under, const engine::Color& top, float a) {
  return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a, under.b + (top.b - under.b) * a, 1.0f};
}

// 0 below the edge, 1 above it, over about two pixels of the picture.
float Above(float value, float edge, float pixel) { return std::clamp((value - edge) / (2.0f * pixel) + 0.5f, 0.0f, 1.0f); }

engine::Color At(float fx, float fy, float aspect, float pixel) {
  // The sky darkens upwards; the stands are a dark band whose top rises gently towards the sides.
  engine::Color c = Over(kSkyLow, kSkyTop, std::clamp((fy - kRim) / (1.0f - kRim), 0.0f, 1.0f));
  const float across = (fx - 0.5f) * 2.0f;
  const float rim = kRim + 0.05f * across * across;
  c = Over(c, kStands, 1.0f - Above(fy, rim, pixel));
  // The field: an oval seen low, brighter in its middle where the lights meet.
  const float ox = (fx - 0.5f) / 0.75f, oy = (fy - kFieldEdge * 0.2f) / (kFieldEdge * 0.9f);
  const float oval = ox * ox + oy * oy;
  c = Over(c, Over(kField, kFieldLit, std::clamp(1.0f - oval, 0.0f, 1.0f)), 1.0f - Above(oval, 1.0f, 4.0f * pixel));
  // Each floodlight: a bright head and a wide soft glow, both in the picture's own proportions.
  for (const float lx : kLights) {
    const float ly = rim + 0.16f;
    const float dx = (fx - lx) * aspect, dy = fy - ly;
    const float d = std::sqrt(dx * dx + dy * dy);
    c = Over(c, kGlow, std::clamp(0.35f * std::exp(-d * d / 0.02f), 0.0f, 1.0f));
    c = Over(c, kGlow, 0.9f * (1.0f - Above(d, 0.022f, pixel)));
    // The mast below the head.
    if (fy < ly && fy > rim - 0.02f) c = Over(c, kStands, 0.8f * (1.0f - Above(std::abs(fx - lx) * aspect, 0.004f, pixel)));
  }
  return c;
}

}  // namespace

void RegisterMenuBackdrop() {
  engine::RegisterSpritePainter("backdrop/menu", [](std::string_view name, int, int, engine::SpritePicture& out) {
    if (name != "backdrop/menu") return false;
    // Painted at the largest size whatever is asked: it fills the screen, and smooth edges need the pixels.
    const int w = engine::kMaxSpriteSide;
    const int h = engine::kMaxSpriteSide * 9 / 16;
    out.pixels = engine::Pixels::Filled(w, h, engine::Color::Clear());
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const float pixel = 1.0f / static_cast<float>(h);
    for (int row = 0; row < h; ++row) {
      for (int x = 0; x < w; ++x) {
        const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
        const float fy = (static_cast<float>(h - 1 - row) + 0.5f) / static_cast<float>(h);
        out.pixels.Set(x, row, At(fx, fy, aspect, pixel));
      }
    }
    return true;
  });
}

}  // namespace match_build
