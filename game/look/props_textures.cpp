/*
 * Paints the pictures of bats, stumps, umpires and the coin pixel by pixel, and describes them as
 * textures. A public texture function registers its painter by name, clamps the design number, and
 * passes the colours from props_looks.h to MakeTexture with that name. The painter gets them back
 * in a TextureDesc, where colours are known by their place in the list and value chooses the
 * pattern. The two sides must therefore agree on the order of colours; a missing one falls back to
 * a default. The coin's textures are described elsewhere, so only its painter is registered here.
 */
#include "game/look/props_textures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/pixels.h"
#include "engine/render/texture_painter.h"
#include "game/look/appearance_digits.h"
#include "game/look/appearance_painters.h"
#include "game/look/props_looks.h"

namespace match_build {

namespace {

using appearance::Shade;
using appearance::Speckle;

// A value outside the designs takes the nearest one, so a painter always has a pattern to draw.
int Design(const engine::TextureDesc& d, int count) { return std::clamp(d.value, 0, count - 1); }

// Willow: pale wood with fine grain along the blade (v), or the design's painted blade.
engine::Pixels PaintBatBlade(const engine::TextureDesc& d) {
  constexpr int kSize = 32;
  const engine::Color base = d.colors.empty() ? engine::Color{0.92f, 0.82f, 0.6f, 1.0f} : d.colors[0];
  engine::Pixels p = engine::Pixels::Filled(kSize, kSize, base);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The wave and its speckle depend on x alone, so each column keeps its shade from end to end
      // and reads as a streak of grain. The second speckle, by x and y, roughens it slightly.
      const float grain = 0.05f * std::sin(static_cast<float>(x) * 1.9f + 0.8f * Speckle(x, 0, 43u));
      p.Set(x, y, Shade(base, grain + 0.02f * Speckle(x, y, 47u)));
    }
  }
  return p;
}

// colors: ground, ink. Design 0 a chevron, 1 a band with a star, 2 two stripes, 3 a bolt; read upright along the
// blade.
engine::Pixels PaintBatSticker(const engine::TextureDesc& d) {
  constexpr int kWide = 32, kHigh = 64;
  const engine::Color ground = d.colors.size() > 0 ? d.colors[0] : engine::Color::White();
  const engine::Color ink = d.colors.size() > 1 ? d.colors[1] : engine::Color{0.8f, 0.1f, 0.1f, 1.0f};
  engine::Pixels p = engine::Pixels::Filled(kWide, kHigh, ground);
  const int design = Design(d, kBatDesigns);
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x) {
      // Measured at the pixel's centre, so the pattern is even on both sides: the first column has
      // u 0.5 / 32, about 0.016, and the last 0.984.
      const float u = (x + 0.5f) / kWide, v = (y + 0.5f) / kHigh;
      bool inked = false;
      // The middle of the line is at v 0.55 in the centre and climbs to 0.8 at either edge, which
      // makes the chevron.
      if (design == 0) inked = std::fabs(v - 0.55f - std::fabs(u - 0.5f) * 0.5f) < 0.06f;
      if (design == 1) {
        // The picture is twice as high as wide, so dy is halved to keep the star from being
        // stretched in pixels. Its edge swings five times round between radius 0.07 and 0.25.
        const float dx = u - 0.5f, dy = (v - 0.5f) * 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        inked = r < 0.16f + 0.09f * std::cos(5.0f * a) || std::fabs(v - 0.2f) < 0.04f;
      }
      if (design == 2) inked = std::fabs(v - 0.35f) < 0.07f || std::fabs(v - 0.65f) < 0.07f;
      // A thick line whose middle sways with v, by up to 0.25 to either side.
      if (design == 3) inked = std::fabs(u - 0.5f - 0.25f * std::sin(v * 14.0f)) < 0.1f && v > 0.15f && v < 0.85f;
      // Tested after the designs, so the border lies over each of them. It comes to two pixels on
      // every side.
      if (u < 0.06f || u > 0.94f || v < 0.03f || v > 0.97f) inked = true;  // the border
      if (inked) p.Set(x, y, ink);
    }
  }
  return p;
}

// colors: wood, paint, second paint. Design 0 plain wood with grain, 1 hooped, 2 painted with a band.
engine::Pixels PaintStump(const engine::TextureDesc& d) {
  constexpr int kSize = 32;
  const engine::Color wood = d.colors.size() > 0 ? d.colors[0] : engine::Color{0.93f, 0.87f, 0.72f, 1.0f};
  // Each missing colour falls back on the one before it, so a stump given only its wood is plain
  // in any design.
  const engine::Color paint = d.colors.size() > 1 ? d.colors[1] : wood;
  const engine::Color second = d.colors.size() > 2 ? d.colors[2] : paint;
  engine::Pixels p = engine::Pixels::Filled(kSize, kSize, wood);
  const int design = Design(d, kWicketDesigns);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float v = (y + 0.5f) / kSize;
      engine::Color c = Shade(wood, 0.04f * std::sin(static_cast<float>(x) * 2.3f) + 0.02f * Speckle(x, y, 53u));
      // Eight hoops of four rows each, starting with the paint. Designs 1 and 2 replace the grain
      // altogether.
      if (design == 1) c = static_cast<int>(v * 8.0f) % 2 == 0 ? paint : second;
      // The band covers rows 23 to 26 of the 32.
      if (design == 2) c = v > 0.72f && v < 0.84f ? second : paint;
      p.Set(x, y, c);
    }
  }
  return p;
}

// A decal on the middle stump, clear round its shape. Design 0 shows nothing, 1 a round badge, 2 a flame.
engine::Pixels PaintStumpTatto(const engine::TextureDesc& d) {
  constexpr int kWide = 16, kHigh = 64;
  const engine::Color ink = d.colors.empty() ? engine::Color{0.9f, 0.1f, 0.1f, 1.0f} : d.colors[0];
  engine::Pixels p = engine::Pixels::Filled(kWide, kHigh, engine::Color::Clear());
  const int design = Design(d, kWicketDesigns);
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x) {
      const float u = (x + 0.5f) / kWide, v = (y + 0.5f) / kHigh;
      bool inked = false;
      // The picture is four times as high as wide, so v is scaled by 4 to make the badge round in
      // pixels.
      if (design == 1) inked = std::hypot(u - 0.5f, (v - 0.6f) * 4.0f) < 0.42f;
      if (design == 2) {
        // Flame: wide at the foot, flickering narrower upwards.
        const float width = 0.45f * (1.0f - (v - 0.2f) / 0.7f);
        // The half-width shrinks from 0.45 at v 0.2 through 0.225 at 0.55 to nothing at 0.9, while
        // the sine sways the flame's middle.
        inked = v > 0.2f && v < 0.9f && std::fabs(u - 0.5f - 0.12f * std::sin(v * 20.0f)) < width;
      }
      if (inked) p.Set(x, y, ink);
    }
  }
  return p;
}

// colors: coat, trousers, hat, skin. Laid out as the umpire regions say.
engine::Pixels PaintUmpireOutfit(const engine::TextureDesc& d) {
  constexpr int kSize = 64;
  const auto color = [&](std::size_t i) { return i < d.colors.size() ? d.colors[i] : engine::Color::White(); };
  engine::Pixels p = engine::Pixels::Filled(kSize, kSize, color(0));
  const auto fill = [&](const UmpireRegion& r, const engine::Color& c, unsigned seed) {
    // The far edges are left out, so neighbouring regions never paint the same pixel: the coat
    // takes columns 0 to 31, the trousers 32 to 47. Together the five regions cover the whole
    // picture.
    const int x0 = static_cast<int>(r.u0 * kSize), x1 = static_cast<int>(r.u1 * kSize);
    const int y0 = static_cast<int>(r.v0 * kSize), y1 = static_cast<int>(r.v1 * kSize);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) p.Set(x, y, Shade(c, 0.04f * Speckle(x, y, seed)));
    }
  };
  fill(kUmpireCoat, color(0), 59u);
  // The coat's buttons down the front (u 0 of the coat region wraps at the chest).
  for (int y = 8; y < 60; y += 9) p.FillRect(0, y, 2, y + 2, Shade(color(0), -0.5f));
  fill(kUmpireTrousers, color(1), 61u);
  fill(kUmpireHat, color(2), 67u);
  fill(kUmpireSkin, color(3), 71u);
  fill(kUmpireShoes, {0.1f, 0.1f, 0.1f, 1.0f}, 73u);
  return p;
}

// The coin: a milled rim, heads a crowned circle, tails the number 1 in a wreath; colors: the metal.
engine::Pixels PaintCoin(const engine::TextureDesc& d) {
  constexpr int kSize = 64;
  const engine::Color metal = d.colors.empty() ? engine::Color{0.95f, 0.78f, 0.25f, 1.0f} : d.colors[0];
  const engine::Color relief = Shade(metal, -0.35f);
  engine::Pixels p = engine::Pixels::Filled(kSize, kSize, metal);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize - 0.5f, dy = (y + 0.5f) / kSize - 0.5f;
      // Distance from the centre, where 0.5 is the coin's edge. The tests below run in order and
      // the later ones win, so the clearing beyond 0.5 has to come after the milling beyond 0.44.
      const float r = std::sqrt(dx * dx + dy * dy);
      engine::Color c = Shade(metal, 0.1f * (0.5f - r) + 0.03f * Speckle(x, y, 79u));
      // Stripes by angle. An odd negative number leaves -1, which also counts as true, so the half
      // with negative angles is milled too.
      if (r > 0.44f) c = static_cast<int>(std::atan2(dy, dx) * 30.0f) % 2 ? relief : metal;
      if (r > 0.5f) c = engine::Color::Clear();  // the picture is square, the coin round
      if (std::fabs(r - 0.38f) < 0.015f) c = relief;
      if (d.value == 0) {
        // A head in profile under a crown.
        if (std::hypot(dx + 0.02f, dy + 0.02f) < 0.16f) c = relief;
        // The crown fills rows 41 to 46, and the fifth-row test leaves row 45 bare.
        if (dy > 0.14f && dy < 0.24f && std::fabs(dx) < 0.12f && (y % 5 != 0 || dy < 0.18f)) c = relief;
      } else if (std::fabs(r - 0.3f) < 0.02f && dy < 0.2f) {
        // The wreath: a ring of radius 0.3, left open where dy is 0.2 or more.
        c = relief;
      }
      p.Set(x, y, c);
    }
  }
  // Drawn after the loop, which would otherwise paint over the number.
  if (d.value != 0) appearance::DrawNumber(p, 1, kSize / 2, kSize / 2, 4, relief, engine::Color::Clear());
  return p;
}

// The same clamp for the callers' numbers, made before they index the colour tables: of four bats,
// 7 gives 3 and -1 gives 0.
int Clamped(int i, int count) { return std::clamp(i, 0, count - 1); }

}  // namespace

engine::TextureRef BatBladeTexture(int design) {
  engine::TexturePainters::Register("bat_blade", PaintBatBlade);
  const BatLook& look = kBats[Clamped(design, kBatDesigns)];
  // No value is passed, since the blade's painter goes by the colour alone.
  return engine::MakeTexture("bat/blade/" + std::to_string(Clamped(design, kBatDesigns)), "bat_blade", {look.blade});
}

engine::TextureRef BatStickerTexture(int design) {
  engine::TexturePainters::Register("bat_sticker", PaintBatSticker);
  const int k = Clamped(design, kBatDesigns);
  // The clamped number serves twice: in the texture's name, to keep the designs apart, and as the
  // value by which the painter picks its pattern.
  return engine::MakeTexture("bat/sticker/" + std::to_string(k), "bat_sticker",
                             {kBats[k].sticker_ground, kBats[k].sticker_ink}, k);
}

engine::TextureRef StumpTexture(int design) {
  engine::TexturePainters::Register("stump", PaintStump);
  const int k = Clamped(design, kWicketDesigns);
  return engine::MakeTexture("stump/" + std::to_string(k), "stump", {kStumps[k].wood, kStumps[k].paint, kStumps[k].second},
                             k);
}

engine::TextureRef StumpTattoTexture(int design) {
  engine::TexturePainters::Register("stump_tatto", PaintStumpTatto);
  const int k = Clamped(design, kWicketDesigns);
  return engine::MakeTexture("stump/tatto/" + std::to_string(k), "stump_tatto", {kStumps[k].tatto}, k);
}

// The colours go in the order PaintUmpireOutfit reads them: coat, trousers, hat, skin. The skin is
// the same in every outfit.
engine::TextureRef UmpireOutfitTexture(int outfit) {
  engine::TexturePainters::Register("umpire_outfit", PaintUmpireOutfit);
  const int k = Clamped(outfit, kUmpireOutfits);
  return engine::MakeTexture("umpire/" + std::to_string(k), "umpire_outfit",
                             {kUmpires[k].coat, kUmpires[k].trousers, kUmpires[k].hat, {0.78f, 0.58f, 0.44f, 1.0f}}, k);
}

void RegisterCoinPainter() { engine::TexturePainters::Register("coin", PaintCoin); }

}  // namespace match_build
