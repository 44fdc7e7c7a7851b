#include "game/look/stadium/stadium_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/pixels.h"
#include "engine/render/texture_painter.h"
#include "game/look/appearance_digits.h"
#include "game/look/appearance_painters.h"

namespace match_build {

namespace {

using appearance::Shade;
using appearance::Speckle;

engine::Color At(const engine::TextureDesc& d, std::size_t i, const engine::Color& fallback) {
  return i < d.colors.size() ? d.colors[i] : fallback;
}

std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 2654435761u ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h;
}

// The crowd sheet's value: the stadium, and the detail in the bits above.
constexpr int kCrowdDetailShift = 4;

// colors: team 1, team 2, seats. At detail 1 each frame is 64 x 32 pixels: four rows of sixteen seats, a spectator
// in most; a finer detail paints the same seats, the same people in the same poses, at that many times the size.
engine::Pixels PaintCrowd(const engine::TextureDesc& d) {
  const int detail = std::clamp(d.value >> kCrowdDetailShift, 1, 3);
  const int kSeatW = 4 * detail, kSeatH = 8 * detail;
  const int kCellW = 16 * kSeatW, kCellH = 4 * kSeatH;
  const engine::Color team1 = At(d, 0, {0.2f, 0.3f, 0.8f, 1.0f});
  const engine::Color team2 = At(d, 1, {0.9f, 0.7f, 0.1f, 1.0f});
  const engine::Color seats = At(d, 2, {0.25f, 0.3f, 0.4f, 1.0f});
  static const engine::Color kSkins[] = {{0.93f, 0.78f, 0.66f, 1.0f}, {0.8f, 0.6f, 0.45f, 1.0f},
                                         {0.6f, 0.42f, 0.3f, 1.0f},  {0.42f, 0.28f, 0.2f, 1.0f},
                                         {0.7f, 0.5f, 0.38f, 1.0f}};
  static const engine::Color kShirts[] = {{0.9f, 0.9f, 0.9f, 1.0f}, {0.15f, 0.15f, 0.18f, 1.0f},
                                          {0.8f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.6f, 0.3f, 1.0f},
                                          {0.95f, 0.6f, 0.2f, 1.0f}};
  static const engine::Color kHair[] = {{0.1f, 0.08f, 0.07f, 1.0f}, {0.28f, 0.18f, 0.1f, 1.0f},
                                        {0.55f, 0.4f, 0.22f, 1.0f}, {0.7f, 0.7f, 0.72f, 1.0f}};
  engine::Pixels p = engine::Pixels::Filled(kCellW * kCrowdColumns, kCellH * kCrowdRows, seats);
  const auto seed = static_cast<std::uint32_t>(d.value & ((1 << kCrowdDetailShift) - 1));
  for (int frame = 0; frame < kCrowdColumns * kCrowdRows; ++frame) {
    const int fx = (frame % kCrowdColumns) * kCellW, fy = (frame / kCrowdColumns) * kCellH;
    for (int row = 0; row < kCellH / kSeatH; ++row) {
      for (int seat = 0; seat < kCellW / kSeatW; ++seat) {
        const int x0 = fx + seat * kSeatW, y0 = fy + row * kSeatH;  // y counts up the picture
        // The seat back, then its spectator, the same person in every frame. Finer, the seats lie in shadow
        // between the people, so each stands out against them whatever his shirt.
        if (detail > 1) p.FillRect(x0, y0, x0 + kSeatW, y0 + kSeatH, Shade(seats, -0.45f));
        p.FillRect(x0, y0, x0 + kSeatW, y0 + 2 * detail, Shade(seats, -0.25f));
        const std::uint32_t who = Hash(seed * 977u + static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(seat));
        if (who % 10 == 0) continue;  // an empty seat
        const int pick = static_cast<int>((who >> 4) % 10);
        const engine::Color shirt = pick < 4 ? team1 : pick < 7 ? team2 : kShirts[(who >> 8) % 5];
        const engine::Color skin = kSkins[(who >> 12) % 5];
        // The pose this person strikes in this frame: 0 sitting, 1 standing, 2 arms up.
        const int pose = static_cast<int>((Hash(who, static_cast<std::uint32_t>(frame)) >> 3) % 4) % 3;
        const int rise = (pose == 0 ? 0 : 1) * detail;
        if (detail == 1) {
          p.FillRect(x0, y0 + 1 + rise, x0 + kSeatW - 1, y0 + 4 + rise, shirt);
          p.FillRect(x0 + 1, y0 + 4 + rise, x0 + kSeatW - 1, y0 + 6 + rise, skin);
          if (pose == 2) {
            p.FillRect(x0, y0 + 5 + rise, x0 + 1, y0 + 8, skin);
            p.FillRect(x0 + kSeatW - 1, y0 + 5 + rise, x0 + kSeatW, y0 + 8, skin);
          }
          continue;
        }
        // Finer: in seat units (a seat 1 wide and 2 tall) a rounded body under a round head, its top in hair or,
        // for one in five, a cap in his side's colour; raised arms go up either side of the head.
        const engine::Color top = (who >> 16) % 5 == 0 ? Shade(shirt, -0.15f) : kHair[(who >> 20) % 4];
        const float lift = static_cast<float>(rise) / static_cast<float>(detail) * 0.125f;
        const float lean = (static_cast<float>((who >> 24) % 5) - 2.0f) * 0.03f;  // not all sit square
        for (int y = 0; y < kSeatH; ++y) {
          for (int x = 0; x < kSeatW; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(kSeatW);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(kSeatW) - lift;  // in seat widths
            const float cx = 0.5f + lean;
            // The body: shoulders 0.72 wide at v 1.1, narrowing to the waist at the seat. The stands are seen
            // at a slant from below, which squeezes a row: the people fill most of their row's height.
            const float half = v < 0.15f ? 0.0f : 0.24f + 0.12f * std::clamp((v - 0.15f) / 0.85f, 0.0f, 1.0f);
            const bool body = v >= 0.15f && v <= 1.2f && std::fabs(u - cx) <= half &&
                              !(v > 1.05f && std::fabs(u - cx) > half - (v - 1.05f) * 1.8f);
            const float hx = u - cx, hy = v - 1.5f;
            const bool head = hx * hx + hy * hy <= 0.27f * 0.27f;
            const bool arm = pose == 2 && v > 1.0f && v < 1.95f && std::fabs(std::fabs(hx) - 0.34f) < 0.08f;
            engine::Color c;
            if (head) {
              c = hy > 0.06f - 0.1f * std::fabs(hx) ? top : skin;
            } else if (arm) {
              c = v > 1.8f ? skin : shirt;
            } else if (body) {
              c = Shade(shirt, 0.12f * (0.5f - std::fabs(u - cx)) - (v < 0.35f ? 0.12f : 0.0f));
            } else {
              continue;
            }
            p.Set(x0 + x, y0 + y, c);
          }
        }
      }
    }
  }
  return p;
}

// Eight invented sponsors' panels of 64 x 32 pixels: a ground colour, a shape and a number.
engine::Pixels PaintAdBoard(const engine::TextureDesc& d) {
  constexpr int kPanelW = 64, kPanelH = 16, kPanels = 8;
  static const engine::Color kGrounds[] = {{0.85f, 0.1f, 0.15f, 1.0f}, {0.1f, 0.3f, 0.8f, 1.0f},
                                           {0.98f, 0.8f, 0.1f, 1.0f},  {0.1f, 0.6f, 0.3f, 1.0f},
                                           {0.1f, 0.1f, 0.12f, 1.0f},  {0.95f, 0.95f, 0.95f, 1.0f},
                                           {0.55f, 0.2f, 0.7f, 1.0f},  {0.95f, 0.45f, 0.1f, 1.0f}};
  engine::Pixels p = engine::Pixels::Filled(kPanelW * kPanels, kPanelH, engine::Color::White());
  for (int k = 0; k < kPanels; ++k) {
    const int look = (k + d.value * 3) % kPanels;
    const engine::Color ground = kGrounds[look];
    const float light = ground.r + ground.g + ground.b;
    const engine::Color ink = light > 1.8f ? engine::Color{0.1f, 0.1f, 0.15f, 1.0f} : engine::Color::White();
    const int x0 = k * kPanelW;
    p.FillRect(x0, 0, x0 + kPanelW, kPanelH, ground);
    // A badge: a disc, a diamond or bars, then a number beside it.
    for (int y = 0; y < kPanelH; ++y) {
      for (int x = 0; x < 16; ++x) {
        const float dx = (x - 8.0f) / 6.0f, dy = (y - 8.0f) / 6.0f;
        const bool inked = look % 3 == 0 ? dx * dx + dy * dy < 1.0f
                           : look % 3 == 1 ? std::fabs(dx) + std::fabs(dy) < 1.0f
                                           : (x / 3) % 2 == 0 && std::fabs(dy) < 1.0f;
        if (inked) p.Set(x0 + 6 + x, y, ink);
      }
    }
    appearance::DrawNumber(p, 11 + look * 12, x0 + 42, kPanelH / 2, 1, ink, engine::Color::Clear());
    p.FillRect(x0, 0, x0 + 1, kPanelH, Shade(ground, -0.4f));  // the joint between panels
  }
  return p;
}

engine::Pixels PaintConcrete(const engine::TextureDesc& d) {
  constexpr int kSize = 32;
  const engine::Color tint = At(d, 0, {0.7f, 0.7f, 0.7f, 1.0f});
  engine::Pixels p = engine::Pixels::Filled(kSize, kSize, tint);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float seam = (y % 16 == 0 || x % 32 == 0) ? -0.15f : 0.0f;
      p.Set(x, y, Shade(tint, seam + 0.06f * Speckle(x, y, 83u) + 0.04f * Speckle(x / 4, y / 4, 89u)));
    }
  }
  return p;
}

std::string Hex(const engine::Color& c) { return c.ToHex(); }

}  // namespace

engine::TextureRef CrowdTexture(int stadium, const engine::Color& team1, const engine::Color& team2,
                                const engine::Color& seats, int detail) {
  engine::TexturePainters::Register("crowd", PaintCrowd);
  detail = std::clamp(detail, 1, 3);
  return engine::MakeTexture("crowd/" + std::to_string(stadium) + "/" + std::to_string(detail) + Hex(team1) +
                                 Hex(team2) + Hex(seats),
                             "crowd", {team1, team2, seats}, stadium | (detail << kCrowdDetailShift));
}

engine::TextureRef AdBoardTexture(int stadium) {
  engine::TexturePainters::Register("ad_board", PaintAdBoard);
  return engine::MakeTexture("ads/" + std::to_string(stadium), "ad_board", {}, stadium);
}

engine::TextureRef ConcreteTexture(const engine::Color& tint) {
  engine::TexturePainters::Register("concrete", PaintConcrete);
  return engine::MakeTexture("concrete/" + Hex(tint), "concrete", {tint});
}

}  // namespace match_build
