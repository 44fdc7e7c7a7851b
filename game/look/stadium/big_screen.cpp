/*
 * Keeps a texture description in step with the score. OnFrame builds the text each frame through
 * Lines and compares it with the text last shown; a difference makes Show put a new description on
 * the screen's first material. Paint, registered under kPattern, later turns such a description
 * into pixels, so the text's line breaks are the only layout passed between the two halves.
 */
#include "game/look/stadium/big_screen.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_painter.h"
#include "game/core/app_controller.h"
#include "game/core/teams.h"
#include "game/look/stadium/board_font.h"
#include "game/scoring/score_card_manager.h"

namespace {

constexpr int kWide = 256, kHigh = 128;

engine::Color Shade(const engine::Color& c, float by) {
  const auto f = [by](float v) { return std::clamp(v + by, 0.0f, 1.0f); };
  return {f(c.r), f(c.g), f(c.b), 1.0f};
}

// The views point into the caller's text, which must outlive them. A trailing line break yields a
// last empty line: "A\nB\n" gives "A", "B" and "".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

// A line centred across the display at `scale`, or at the largest smaller scale that fits.
void Centred(engine::Pixels& p, std::string_view line, int top, int scale, const engine::Color& ink) {
  while (scale > 1 && BoardTextWidth(line, scale) > kWide - 16) --scale;
  DrawBoardText(p, line, (kWide - BoardTextWidth(line, scale)) / 2, top, scale, ink);
}

}  // namespace

std::string BigScreenScore::Lines(const ScoreCardManager& s) {
  // Until the first innings names its batting side the card holds a record's stand-in: show who is playing.
  static const std::string kNoSide = Team()._teamFullName;
  // A default-built Team's name marks a card that has no batting side yet. If either team can't be
  // found, the card is shown as it stands.
  if (s._team._teamFullName == kNoSide) {
    const Teams* registry = Teams::instance;
    const Team* t1 = registry ? registry->FindTeam(AppController::T1) : nullptr;
    const Team* t2 = registry ? registry->FindTeam(AppController::T2) : nullptr;
    if (t1 && t2) return t1->_teamFullName + "\nV\n" + t2->_teamFullName + "\n";
  }
  std::string lines = s._team._teamFullName + "\n";
  lines += std::to_string(s.Score) + "/" + std::to_string(s.Wickets) + "\n";
  lines += "OVERS " + s.OversLine(s.tOvers) + "\n";
  if (s.chasing) lines += "TARGET " + std::to_string(s._targetScore);
  return lines;
}

engine::Pixels BigScreenScore::Paint(const engine::TextureDesc& desc) {
  const engine::Color team1 = desc.colors.size() > 0 ? desc.colors[0] : engine::Color{0.2f, 0.3f, 0.8f, 1.0f};
  const engine::Color team2 = desc.colors.size() > 1 ? desc.colors[1] : engine::Color{0.9f, 0.7f, 0.1f, 1.0f};
  engine::Pixels p = engine::Pixels::Filled(kWide, kHigh, {0.03f, 0.04f, 0.07f, 1.0f});
  // The frame in the two sides' colours, and the display's grid of lamps.
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x) {
      const bool frame = x < 5 || x >= kWide - 5 || y < 5 || y >= kHigh - 5;
      if (frame) {
        p.Set(x, y, x < kWide / 2 ? team1 : team2);
      } else if (x % 3 == 0 || y % 3 == 0) {
        // Darkening every third column and row leaves lamps of 2 by 2 pixels. The text is drawn
        // afterwards, over this grid.
        p.Set(x, y, {0.015f, 0.02f, 0.035f, 1.0f});
      }
    }
  }
  const std::vector<std::string_view> lines = SplitLines(desc.text);
  const auto line = [&](std::size_t k) { return k < lines.size() ? lines[k] : std::string_view(); };
  // Rows count up the picture: the team at the top, the score large beneath it, then overs and target.
  p.FillRect(10, kHigh - 29, kWide - 10, kHigh - 10, Shade(team1, -0.35f));
  // Glyphs are 7 font pixels high, so at scale 2 the team fills 14 rows down from 116, and at
  // scale 5 the score fills 35 down from 92, ending above the overs at 48.
  Centred(p, line(0), kHigh - 12, 2, engine::Color::White());
  Centred(p, line(1), kHigh - 36, 5, {1.0f, 0.95f, 0.55f, 1.0f});
  Centred(p, line(2), kHigh - 80, 2, {0.85f, 0.9f, 1.0f, 1.0f});
  Centred(p, line(3), kHigh - 100, 2, {1.0f, 0.6f, 0.2f, 1.0f});
  return p;
}

void BigScreenScore::OnCreate() {
  engine::TexturePainters::Register(kPattern, &BigScreenScore::Paint);
  if (score) Show(Lines(*score));
}

void BigScreenScore::OnFrame() {
  if (!score) return;
  std::string lines = Lines(*score);
  // Only the text is compared, so a change of team colours alone does not repaint.
  if (!shown_ || lines != shown_->text) Show(std::move(lines));
}

void BigScreenScore::Show(std::string lines) {
  auto desc = std::make_shared<engine::TextureDesc>();
  desc->name = texture_name;
  desc->pattern = kPattern;
  desc->colors = {team1, team2};
  desc->text = std::move(lines);
  desc->revision = ++revision_;
  shown_ = desc;
  // shown_ is updated even without a screen, so a screen set later gets its picture only at the
  // next change of text.
  if (screen && !screen->materials.empty()) screen->materials[0].texture = shown_;
}
