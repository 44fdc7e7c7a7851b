#include "game/look/match_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/pixels.h"
#include "engine/render/texture_painter.h"
#include "game/look/appearance_painters.h"

namespace match_build {

namespace {

using appearance::Shade;
using appearance::Speckle;

// colors: the light band, the dark band. One repeat: the light band about the top and bottom edges, the dark
// band in the middle, so the stripes run along the strip; blended so they do not shimmer, with blades of speckle.
engine::Pixels PaintMownGrass(const engine::TextureDesc& d) {
  constexpr int kSize = 64;
  const engine::Color light = d.colors.size() > 0 ? d.colors[0] : engine::Color{0.30f, 0.62f, 0.26f, 1.0f};
  const engine::Color dark = d.colors.size() > 1 ? d.colors[1] : Shade(light, -0.15f);
  engine::Pixels p = engine::Pixels::Filled(kSize, kSize, light);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // 0 on the light band, 1 on the dark, with soft edges between them.
      const float v = (static_cast<float>(y) + 0.5f) / kSize;
      const float band = std::clamp(0.5f - std::cos(v * 6.2831853f) * 2.0f, 0.0f, 1.0f);
      p.Set(x, y, Shade(engine::Color::Lerp(light, dark, band), 0.06f * Speckle(x, y, 17u)));
    }
  }
  return p;
}

// The strip's measurements in metres: along u its length, along v its width, and the stumps from its middle.
struct StripLayout {
  float length = 26.0f, width = 3.05f, stumps = 10.06f;
};

// colors: the strip, the worn ends, the crease paint.
engine::Pixels PaintStrip(const engine::TextureDesc& d, const StripLayout& s) {
  constexpr int kWide = 1024, kHigh = 128;
  const engine::Color strip = d.colors.size() > 0 ? d.colors[0] : engine::Color{0.78f, 0.70f, 0.50f, 1.0f};
  const engine::Color worn = d.colors.size() > 1 ? d.colors[1] : Shade(strip, -0.2f);
  const engine::Color paint = d.colors.size() > 2 ? d.colors[2] : engine::Color::White();
  engine::Pixels p = engine::Pixels::Filled(kWide, kHigh, strip);
  const float metre_x = kWide / s.length, metre_z = kHigh / s.width;
  const auto px = [&](float x_metres) { return static_cast<int>(std::lround((x_metres + s.length / 2) * metre_x)); };
  const auto pz = [&](float z_metres) { return static_cast<int>(std::lround((z_metres + s.width / 2) * metre_z)); };
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x) {
      const float xm = (x + 0.5f) / metre_x - s.length / 2, zm = (y + 0.5f) / metre_z - s.width / 2;
      // Where the bowlers land and the batsmen stand, the strip is scuffed bare.
      const float from_crease = std::fabs(std::fabs(xm) - (s.stumps - 1.8f));
      const float wear =
          std::clamp(1.0f - from_crease / 2.5f, 0.0f, 1.0f) * std::clamp(1.2f - std::fabs(zm), 0.0f, 1.0f);
      p.Set(x, y, Shade(engine::Color::Lerp(strip, worn, wear * 0.8f), 0.05f * Speckle(x, y, 29u)));
    }
  }
  constexpr float kLine = 0.05f;  // 5 cm of paint
  const int line_x = std::max(1, static_cast<int>(std::lround(kLine * metre_x)));
  const int line_z = std::max(1, static_cast<int>(std::lround(kLine * metre_z)));
  const float popping = s.stumps - 1.22f, return_crease = 1.32f;
  for (const float end : {-1.0f, 1.0f}) {
    // The popping crease across the strip, the bowling crease between the return creases, and the return
    // creases from the popping crease back past the stumps.
    const int pop = px(end * popping);
    p.FillRect(pop - line_x / 2, 0, pop + (line_x + 1) / 2, kHigh, paint);
    const int bowl = px(end * s.stumps);
    p.FillRect(bowl - line_x / 2, pz(-return_crease), bowl + (line_x + 1) / 2, pz(return_crease), paint);
    const int from = px(end * popping), to = px(end * (s.stumps + 1.22f));
    for (const float side : {-1.0f, 1.0f}) {
      const int z = pz(side * return_crease);
      p.FillRect(std::min(from, to), z - line_z / 2, std::max(from, to), z + (line_z + 1) / 2, paint);
    }
  }
  return p;
}

std::string Metres(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))); }

}  // namespace

namespace {

struct PairColors {
  engine::Color grass_light, grass_dark, strip, worn;
};
constexpr PairColors kPairs[kPitchKinds] = {
    {{0.23f, 0.52f, 0.21f, 1.0f}, {0.18f, 0.43f, 0.16f, 1.0f}, {0.80f, 0.72f, 0.52f, 1.0f}, {0.66f, 0.57f, 0.40f, 1.0f}},
    {{0.40f, 0.55f, 0.24f, 1.0f}, {0.33f, 0.47f, 0.19f, 1.0f}, {0.86f, 0.78f, 0.58f, 1.0f}, {0.74f, 0.64f, 0.46f, 1.0f}},
    {{0.36f, 0.47f, 0.22f, 1.0f}, {0.42f, 0.45f, 0.25f, 1.0f}, {0.78f, 0.64f, 0.44f, 1.0f}, {0.62f, 0.48f, 0.32f, 1.0f}},
};

int Kind(int kind) { return kind >= 0 && kind < kPitchKinds ? kind : 0; }

}  // namespace

engine::TextureRef MownGrassTexture(int kind) {
  engine::TexturePainters::Register("mown_grass", PaintMownGrass);
  const PairColors& c = kPairs[Kind(kind)];
  // Pair 0 keeps the name it always had, so a picture already made is never made twice.
  const std::string name = Kind(kind) == 0 ? "ground/mown" : "ground/mown/" + std::to_string(Kind(kind));
  return engine::MakeTexture(name, "mown_grass", {c.grass_light, c.grass_dark});
}

engine::TextureRef PitchTexture(const GroundData& ground, int kind) {
  const StripLayout layout{ground.pitch.size.x, ground.pitch.size.z, ground.stumps.x};
  // One painter for each strip's measurements, so a different ground never reuses another's picture.
  const std::string pattern =
      "pitch_strip/" + Metres(layout.length) + "x" + Metres(layout.width) + "/" + Metres(layout.stumps);
  engine::TexturePainters::Register(pattern, [layout](const engine::TextureDesc& d) { return PaintStrip(d, layout); });
  const PairColors& c = kPairs[Kind(kind)];
  const std::string name = Kind(kind) == 0 ? pattern : pattern + "/" + std::to_string(Kind(kind));
  return engine::MakeTexture(name, pattern, {c.strip, c.worn, engine::Color::White()});
}

}  // namespace match_build
