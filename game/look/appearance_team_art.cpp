/*
 * Paints team pictures pixel by pixel from a team's colours and designs. A sprite name is parsed
 * to a team id and looked up in the registry, and the team found is handed to the flag, logo or
 * captain painter. Flag and logo share one emblem test, each scaling its pixels into the emblem's
 * own square first. Rows run downward in the pictures while the shapes are written with y up, so
 * each painter flips the row.
 */
#include "game/look/appearance_team_art.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "game/core/teams.h"

namespace appearance {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Whether the emblem covers (x, y), both from -1 to 1 over the emblem's square, y up.
bool InEmblem(const std::string& emblem, float x, float y) {
  const float r = std::hypot(x, y), a = std::atan2(y, x);
  if (emblem == "star") {
    // Five points, one straight up: the radius swings between the inner and outer corners.
    const float k = std::fmod(a - kPi / 2.0f + 4.0f * kPi, 2.0f * kPi / 5.0f) / (2.0f * kPi / 5.0f);
    // k is 0 at a point and 0.5 midway to the next, so the radius limit falls from 0.874 to 0.399.
    // The 4 pi added above is ten whole sectors: it keeps fmod's operand positive without moving
    // the points.
    const float edge = 0.42f + 0.5f * std::fabs(1.0f - 2.0f * k);
    return r < edge * 0.95f;
  }
  if (emblem == "circle") return r < 0.8f;
  // A disc with a smaller one, shifted right, cut out of it, so the horns point right.
  if (emblem == "crescent") return r < 0.85f && std::hypot(x - 0.3f, y) > 0.7f;
  if (emblem == "diamond") return std::fabs(x) + std::fabs(y) < 0.9f;
  if (emblem == "cross") return (std::fabs(x) < 0.22f || std::fabs(y) < 0.22f) && std::max(std::fabs(x), std::fabs(y)) < 0.9f;
  if (emblem == "chevron") return std::fabs(y - (0.5f - std::fabs(x))) < 0.28f && std::fabs(x) < 0.9f;
  // Twelve rays, one every 30 degrees and each 10 degrees wide, round a solid disc.
  if (emblem == "sun") return r < 0.45f || (r < 0.9f && std::fmod(a + 4.0f * kPi, kPi / 6.0f) < kPi / 18.0f);
  if (emblem == "triangle") return y > -0.7f && std::fabs(x) < (0.8f - y) * 0.6f && y < 0.8f;
  if (emblem == "bird") {
    // Two swept wings meeting at the body.
    const float wing = 0.35f * std::fabs(x) - 0.1f;
    // The wing is 0.28 thick at the body and thins to about 0.08 at the tips.
    return std::fabs(x) < 0.9f && y > wing - 0.14f && y < wing + 0.14f - 0.25f * std::fabs(x) * std::fabs(x);
  }
  // An unknown emblem name, "none" included, covers nothing.
  return false;
}

// Reads the digits after the last slash: "flag/12" gives 12, while "flag/12a", "flag/" and a name
// with no slash give -1, since the number must reach the end of the name.
int TeamIdOf(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return -1;
  int id = -1;
  const char* begin = name.data() + slash + 1;
  const auto [end, error] = std::from_chars(begin, name.data() + name.size(), id);
  return error == std::errc() && end == name.data() + name.size() ? id : -1;
}

const Team* TeamOf(std::string_view name) {
  const int id = TeamIdOf(name);
  return id >= 0 && Teams::instance ? Teams::instance->FindTeam(id) : nullptr;
}

}  // namespace

engine::SpritePicture PaintFlag(const FlagDesign& flag, int width, int height) {
  engine::SpritePicture picture;
  picture.pixels = engine::Pixels::Filled(width, height, engine::Color::White());
  // At least one band, so a flag without stripes still gets a valid index and comes out white.
  const int bands = std::max<int>(1, static_cast<int>(flag.stripes.size()));
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      // Rows count from the top of the picture, as the first stripe does.
      const float along = flag.vertical ? (x + 0.5f) / width : (row + 0.5f) / height;
      // With three stripes and 30 rows, row 10 gives 10.5 / 30 * 3 = 1.05, band 1. The min keeps
      // rounding from stepping past the last stripe.
      const int band = std::min(bands - 1, static_cast<int>(along * bands));
      engine::Color c = flag.stripes.empty() ? engine::Color::White() : flag.stripes[static_cast<std::size_t>(band)];
      // Half the emblem's square: it spans 64 % of the shorter side, so it keeps its shape on a
      // wide flag.
      const float side = 0.32f * static_cast<float>(std::min(width, height));
      const float ex = (x + 0.5f - width / 2.0f) / side, ey = (height / 2.0f - row - 0.5f) / side;
      if (InEmblem(flag.emblem, ex, ey)) c = flag.emblemColor;
      // A thin dark edge, so a white flag still reads on a white panel.
      if (x == 0 || row == 0 || x == width - 1 || row == height - 1) c = engine::Color::Lerp(c, engine::Color::Black(), 0.5f);
      picture.pixels.Set(x, row, c);
    }
  }
  return picture;
}

engine::SpritePicture PaintLogo(const Team& team, int width, int height) {
  engine::SpritePicture picture;
  picture.pixels = engine::Pixels::Filled(width, height, engine::Color::Clear());
  // Half the shorter side, so radius 1 touches the nearest edges and the roundel stays round in
  // any picture.
  const float unit = 0.5f * static_cast<float>(std::min(width, height));
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      const float px = (x + 0.5f - width / 2.0f) / unit, py = (height / 2.0f - row - 0.5f) / unit;
      const float r = std::hypot(px, py);
      // Pixels outside the roundel keep the clear fill.
      if (r > 0.96f) continue;
      engine::Color c = r > 0.84f ? team._flagDesign.emblemColor : team._teamColor;
      // Dividing by 0.6 shrinks the emblem to sit inside the ring. A team with no emblem gets a
      // plain disc, of radius 0.8 * 0.6 = 0.48.
      if (r < 0.84f && InEmblem(team._flagDesign.emblem == "none" ? "circle" : team._flagDesign.emblem, px / 0.6f,
                                py / 0.6f)) {
        c = team._flagDesign.emblemColor;
      }
      picture.pixels.Set(x, row, c);
    }
  }
  return picture;
}

engine::SpritePicture PaintCaptain(const Team& team, const engine::Color& skin, int width, int height) {
  engine::SpritePicture picture;
  picture.pixels = engine::Pixels::Filled(width, height, engine::Color::Clear());
  const engine::Color shirt = team._kitDesign.shirt, trim = team._kitDesign.trim;
  const engine::Color hair{0.17f, 0.11f, 0.08f, 1.0f};
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      const float u = (x + 0.5f) / w, v = 1.0f - (row + 0.5f) / h;  // v up
      engine::Color c = engine::Color::Clear();
      // Shoulders: a rounded slab along the bottom, a collar in the trim.
      const float shoulder = 0.32f - 0.9f * (u - 0.5f) * (u - 0.5f);
      // The shoulder line is 0.32 high in the middle and falls to about 0.1 at the sides.
      if (v < shoulder) c = std::fabs(u - 0.5f) < 0.08f && v > shoulder - 0.1f ? trim : shirt;
      // The head is an ellipse whose chin, at v = 0.30, dips below the shoulder line, so it must
      // be painted after the shirt to cover the collar. Hair, eyes and mouth then go over the skin
      // in turn.
      const float hx = (u - 0.5f) / 0.2f, hy = (v - 0.55f) / 0.25f;
      if (hx * hx + hy * hy < 1.0f) {
        c = skin;
        if (hy > 0.35f + 0.1f * std::fabs(hx)) c = hair;
        if (std::fabs(std::fabs(hx) - 0.4f) < 0.12f && std::fabs(hy - 0.05f) < 0.09f) c = {0.1f, 0.08f, 0.07f, 1.0f};
        if (std::fabs(hx) < 0.3f && std::fabs(hy + 0.45f) < 0.06f) c = {0.65f, 0.35f, 0.33f, 1.0f};
      }
      picture.pixels.Set(x, row, c);
    }
  }
  return picture;
}

void RegisterTeamArtPainters() {
  engine::RegisterSpritePainter("flag/", [](std::string_view name, int w, int h, engine::SpritePicture& out) {
    const Team* team = TeamOf(name);
    if (!team) return false;
    out = PaintFlag(team->_flagDesign, w, h);
    return true;
  });
  engine::RegisterSpritePainter("logo/", [](std::string_view name, int w, int h, engine::SpritePicture& out) {
    const Team* team = TeamOf(name);
    if (!team) return false;
    out = PaintLogo(*team, w, h);
    return true;
  });
  engine::RegisterSpritePainter("captain/", [](std::string_view name, int w, int h, engine::SpritePicture& out) {
    const Team* team = TeamOf(name);
    if (!team) return false;
    // A negative slot means no captain; the picture is still painted, with a default skin tone.
    const int slot = team->CaptainSlot();
    const PlayerStats* captain = slot >= 0 ? team->_players[static_cast<std::size_t>(slot)].get() : nullptr;
    out = PaintCaptain(*team, captain && Teams::instance ? Teams::instance->BodyColor(captain->_skinType)
                                                         : engine::Color{0.78f, 0.58f, 0.44f, 1.0f},
                       w, h);
    return true;
  });
}

}  // namespace appearance
