#include "engine/render/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

namespace engine {

namespace {

// ---- shapes: layers of simple figures, painted bottom first ----------------------------------------------

enum class Figure { Box, Disc, Ring, Segment, Star, Triangle };
// Light and Dark are the primary colour mixed towards white or black: bevels, rims and highlights.
enum class Paint { Primary, Secondary, Light, Dark, White };

// Lengths are in units of half the picture's shorter side, so a disc of radius 1 touches its edges.
struct Layer {
  Figure figure;
  // Box: the insets from the left, bottom, right and top edges (units).
  // Disc and Ring: the centre's x and y as fractions of the width and height (c and d unused).
  // Segment: both ends as fractions of the width and height.
  // Star and Triangle: the centre's x and y as fractions; a Star's c is its inner radius over its outer one.
  float a, b, c, d;
  float size;  // Box: corner radius; Disc, Ring, Star and Triangle: radius (to the points); Segment: half its width
  Paint paint;
  float alpha = 1.0f;
  float band = 0.0f;  // Ring: half the band's thickness
};

struct Shape {
  std::vector<Layer> layers;
  int width, height;   // the size painted when nobody asks for one
  float slice = 0.0f;  // units along each edge kept unstretched (a panel's corners)
};

Layer Box(float left, float bottom, float right, float top, float corner, Paint paint, float alpha = 1.0f) {
  return {Figure::Box, left, bottom, right, top, corner, paint, alpha};
}
Layer Disc(float x, float y, float radius, Paint paint, float alpha = 1.0f) {
  return {Figure::Disc, x, y, 0.0f, 0.0f, radius, paint, alpha};
}
Layer Ring(float radius, float band, Paint paint, float alpha = 1.0f) {
  return {Figure::Ring, 0.5f, 0.5f, 0.0f, 0.0f, radius, paint, alpha, band};
}
Layer Segment(glm::vec2 from, glm::vec2 to, float half_width, Paint paint, float alpha = 1.0f) {
  return {Figure::Segment, from.x, from.y, to.x, to.y, half_width, paint, alpha};
}
// Five points, one straight up.
Layer Star(float x, float y, float radius, float inner, Paint paint, float alpha = 1.0f) {
  return {Figure::Star, x, y, inner, 0.0f, radius, paint, alpha};
}
// Equilateral, pointing right (a play mark).
Layer Triangle(float x, float y, float radius, Paint paint, float alpha = 1.0f) {
  return {Figure::Triangle, x, y, 0.0f, 0.0f, radius, paint, alpha};
}

const Shape kPanel{{Box(0, 0, 0, 0, 0.5f, Paint::Primary)}, 64, 64, 0.56f};
const Shape kButton{{Box(0, 0, 0, 0, 0.6f, Paint::Dark), Box(0.08f, 0.14f, 0.08f, 0.08f, 0.52f, Paint::Primary),
                     Box(0.16f, 1.0f, 0.16f, 0.16f, 0.4f, Paint::Light, 0.45f)},
                    128,
                    64,
                    0.75f};
const Shape kRing{{Ring(0.86f, 0.12f, Paint::Primary)}, 128, 128};
const Shape kTimerRing{{Ring(0.84f, 0.14f, Paint::Primary)}, 128, 128};
// The over's strip: painted at the strip's own size and sliced at half its height, so a ball whose mark needs
// more room ("1  NB") stretches into a pill with round ends instead of an oval.
const Shape kBallRing{{Ring(0.88f, 0.09f, Paint::Primary)}, 52, 52, 1.0f};
const Shape kBallDisc{{Disc(0.5f, 0.5f, 0.96f, Paint::Primary)}, 52, 52, 1.0f};
const Shape kDisc{{Disc(0.5f, 0.5f, 0.96f, Paint::Primary)}, 64, 64};
// The wheel and its wedges: drawn large, so a disc stretched over most of the screen keeps a crisp round edge.
const Shape kWheelDisc{{Disc(0.5f, 0.5f, 0.98f, Paint::Primary)}, 256, 256};
const Shape kStickBase{
    {Disc(0.5f, 0.5f, 1.0f, Paint::Primary, 0.3f), Ring(0.95f, 0.04f, Paint::Primary, 0.85f)}, 256, 256};
const Shape kStickKnob{{Disc(0.5f, 0.5f, 1.0f, Paint::Dark), Disc(0.5f, 0.5f, 0.86f, Paint::Primary),
                        Disc(0.42f, 0.6f, 0.42f, Paint::Light, 0.55f)},
                       128,
                       128};
// A coin's face: rim, field, an inner ring, and a mark that tells the sides apart.
const Shape kCoinHeads{{Disc(0.5f, 0.5f, 1.0f, Paint::Secondary), Disc(0.5f, 0.5f, 0.88f, Paint::Primary),
                        Ring(0.7f, 0.035f, Paint::Secondary), Disc(0.5f, 0.6f, 0.2f, Paint::Secondary),
                        Segment({0.4f, 0.36f}, {0.6f, 0.36f}, 0.12f, Paint::Secondary)},
                       256,
                       256};
const Shape kCoinTails{
    {Disc(0.5f, 0.5f, 1.0f, Paint::Secondary), Disc(0.5f, 0.5f, 0.88f, Paint::Primary),
     Ring(0.7f, 0.035f, Paint::Secondary), Segment({0.4f, 0.34f}, {0.4f, 0.62f}, 0.045f, Paint::Secondary),
     Segment({0.5f, 0.34f}, {0.5f, 0.62f}, 0.045f, Paint::Secondary),
     Segment({0.6f, 0.34f}, {0.6f, 0.62f}, 0.045f, Paint::Secondary),
     Segment({0.38f, 0.67f}, {0.62f, 0.67f}, 0.03f, Paint::Secondary)},
    256,
    256};
const Shape kFlag{{Box(0, 0, 0, 0, 0.08f, Paint::Dark), Box(0.05f, 0.05f, 0.05f, 0.05f, 0.05f, Paint::Primary),
                   Disc(0.5f, 0.5f, 0.42f, Paint::Secondary)},
                  96,
                  64};
const Shape kRoundel{{Disc(0.5f, 0.5f, 1.0f, Paint::Secondary), Disc(0.5f, 0.5f, 0.84f, Paint::Primary),
                      Disc(0.5f, 0.5f, 0.4f, Paint::Secondary)},
                     128,
                     128};
// Head and shoulders: the primary colour is the skin, the secondary the shirt.
const Shape kPortrait{
    {Disc(0.5f, -0.05f, 0.78f, Paint::Secondary), Disc(0.5f, 0.62f, 0.36f, Paint::Primary)}, 128, 128};
const Shape kBat{{Segment({0.74f, 0.86f}, {0.62f, 0.66f}, 0.08f, Paint::Dark),
                  Segment({0.6f, 0.62f}, {0.3f, 0.16f}, 0.2f, Paint::Primary)},
                 128,
                 128};
const Shape kBall{
    {Disc(0.5f, 0.5f, 0.9f, Paint::Primary), Segment({0.3f, 0.3f}, {0.7f, 0.7f}, 0.03f, Paint::Light, 0.8f)}, 128, 128};
const Shape kStumps{{Segment({0.32f, 0.12f}, {0.32f, 0.8f}, 0.07f, Paint::Primary),
                     Segment({0.5f, 0.12f}, {0.5f, 0.8f}, 0.07f, Paint::Primary),
                     Segment({0.68f, 0.12f}, {0.68f, 0.8f}, 0.07f, Paint::Primary),
                     Segment({0.3f, 0.88f}, {0.7f, 0.88f}, 0.04f, Paint::Primary)},
                    128,
                    128};
const Shape kBatAndBall{
    {Segment({0.64f, 0.86f}, {0.54f, 0.68f}, 0.07f, Paint::Dark),
     Segment({0.52f, 0.64f}, {0.26f, 0.18f}, 0.17f, Paint::Primary), Disc(0.74f, 0.28f, 0.22f, Paint::Secondary)},
    128,
    128};

// The rating's star: a darker rim round the primary colour, a light glint on its upper left.
const Shape kStar{{Star(0.5f, 0.48f, 1.0f, 0.46f, Paint::Dark), Star(0.5f, 0.48f, 0.84f, 0.46f, Paint::Primary),
                   Disc(0.4f, 0.62f, 0.12f, Paint::Light, 0.6f)},
                  128,
                  128};
// Done: a white tick on a disc of the primary colour.
const Shape kTick{{Disc(0.5f, 0.5f, 1.0f, Paint::Dark), Disc(0.5f, 0.5f, 0.86f, Paint::Primary),
                   Segment({0.28f, 0.52f}, {0.44f, 0.34f}, 0.1f, Paint::White),
                   Segment({0.44f, 0.34f}, {0.74f, 0.7f}, 0.1f, Paint::White)},
                  128,
                  128};
// Not yet open: a padlock, its shackle over a body with a keyhole.
const Shape kLock{{Layer{Figure::Ring, 0.5f, 0.62f, 0.0f, 0.0f, 0.36f, Paint::Primary, 1.0f, 0.09f}, Box(0.42f, 0.18f, 0.42f, 1.02f, 0.14f, Paint::Primary),
                   Box(0.5f, 0.7f, 0.5f, 1.14f, 0.06f, Paint::Light, 0.5f), Disc(0.5f, 0.34f, 0.1f, Paint::Dark),
                   Segment({0.5f, 0.3f}, {0.5f, 0.22f}, 0.04f, Paint::Dark)},
                  128,
                  128};
// Go: a white triangle on a disc of the primary colour.
const Shape kPlay{{Disc(0.5f, 0.5f, 1.0f, Paint::Dark), Disc(0.5f, 0.5f, 0.88f, Paint::Primary),
                   Triangle(0.54f, 0.5f, 0.5f, Paint::White)},
                  128,
                  128};
// The wheel's experience prize: a gold-rimmed badge with a gold star.
const Shape kXpBadge{{Disc(0.5f, 0.5f, 1.0f, Paint::Secondary), Disc(0.5f, 0.5f, 0.84f, Paint::Primary),
                      Star(0.5f, 0.48f, 0.62f, 0.46f, Paint::Secondary), Disc(0.42f, 0.6f, 0.08f, Paint::White, 0.7f)},
                     128,
                     128};

// ---- which name paints which shape -----------------------------------------------------------------------

// Exact: the whole name. Prefix: the name starts with it ("flag/" for every team's flag). Word: one of the
// name's words, split at '/', '_' and '-' ("button" in "button_green").
enum class Match { Exact, Prefix, Word };

struct SpriteRule {
  std::string_view pattern;
  Match match;
  const Shape* shape;
  std::optional<Color> primary = std::nullopt;  // colours the name itself gives, over the sprite's
  std::optional<Color> secondary = std::nullopt;
};

constexpr Color kGold{0.95f, 0.77f, 0.28f, 1.0f};
constexpr Color kDarkGold{0.62f, 0.44f, 0.1f, 1.0f};
constexpr Color kXpPurple{0.42f, 0.22f, 0.72f, 1.0f};

// First match wins, so the exact names come before the prefixes and the words. Unknown names paint kPanel.
const SpriteRule kRules[] = {
    {"ui/timer_ring", Match::Exact, &kTimerRing},
    {"ui/ball_ring_unfilled", Match::Exact, &kBallRing},
    {"ui/ball_ring_filled", Match::Exact, &kBallDisc},
    {"ui/wheel_filled", Match::Exact, &kWheelDisc},
    {"joystick_base", Match::Exact, &kStickBase},
    {"joystick_knob", Match::Exact, &kStickKnob},
    {"coin/tails", Match::Exact, &kCoinTails, kGold, kDarkGold},
    {"icon/bat", Match::Exact, &kBat},
    {"icon/ball", Match::Exact, &kBall},
    {"icon/wicket", Match::Exact, &kStumps},
    {"icon/allrounder", Match::Exact, &kBatAndBall},
    {"icon/star", Match::Exact, &kStar},
    {"icon/tick", Match::Exact, &kTick},
    {"icon/lock", Match::Exact, &kLock},
    {"icon/play", Match::Exact, &kPlay},
    {"spin/xp", Match::Exact, &kXpBadge, kXpPurple, kGold},
    {"coin/", Match::Prefix, &kCoinHeads, kGold, kDarkGold},
    {"flag/", Match::Prefix, &kFlag},
    {"logo/", Match::Prefix, &kRoundel},
    {"captain/", Match::Prefix, &kPortrait},
    {"icon/", Match::Prefix, &kDisc},
    {"ring", Match::Word, &kRing},
    {"knob", Match::Word, &kStickKnob},
    {"disc", Match::Word, &kDisc},
    {"dot", Match::Word, &kDisc},
    {"circle", Match::Word, &kDisc},
    {"button", Match::Word, &kButton},
    {"panel", Match::Word, &kPanel},
};

// A colour word in the name ("button_green") gives the primary colour when no rule gives one.
struct ColorWord {
  std::string_view word;
  Color color;
};
const ColorWord kColorWords[] = {
    {"green", {0.2f, 0.68f, 0.28f, 1}},   {"red", {0.82f, 0.16f, 0.14f, 1}},
    {"blue", {0.16f, 0.42f, 0.86f, 1}},   {"yellow", {0.96f, 0.8f, 0.16f, 1}},
    {"orange", {0.95f, 0.52f, 0.12f, 1}}, {"grey", {0.55f, 0.55f, 0.57f, 1}},
    {"gray", {0.55f, 0.55f, 0.57f, 1}},   {"white", {1, 1, 1, 1}},
    {"black", {0.08f, 0.08f, 0.08f, 1}},  {"gold", kGold},
};

std::vector<std::string_view> Words(std::string_view name) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/' || name[i] == '_' || name[i] == '-') {
      if (i > start) words.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

const SpriteRule* RuleFor(std::string_view name, const std::vector<std::string_view>& words) {
  for (const SpriteRule& rule : kRules) {
    const bool hit = rule.match == Match::Exact    ? name == rule.pattern
                     : rule.match == Match::Prefix ? name.starts_with(rule.pattern)
                                                   : std::find(words.begin(), words.end(), rule.pattern) != words.end();
    if (hit) return &rule;
  }
  return nullptr;
}

// ---- painting --------------------------------------------------------------------------------------------

// Signed distance in pixels from p to the layer's figure (negative inside).
float Distance(const Layer& layer, glm::vec2 p, glm::vec2 size, float unit) {
  switch (layer.figure) {
    case Figure::Box: {
      const glm::vec2 lo{layer.a * unit, layer.b * unit};
      const glm::vec2 hi = size - glm::vec2(layer.c * unit, layer.d * unit);
      const glm::vec2 half = glm::max((hi - lo) * 0.5f, glm::vec2(0.0f));
      const float corner = std::min(layer.size * unit, std::min(half.x, half.y));
      const glm::vec2 q = glm::abs(p - (lo + hi) * 0.5f) - (half - corner);
      return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    }
    case Figure::Disc:
      return glm::length(p - glm::vec2(layer.a, layer.b) * size) - layer.size * unit;
    case Figure::Ring:
      return std::abs(glm::length(p - glm::vec2(layer.a, layer.b) * size) - layer.size * unit) - layer.band * unit;
    case Figure::Segment: {
      const glm::vec2 a = glm::vec2(layer.a, layer.b) * size;
      const glm::vec2 b = glm::vec2(layer.c, layer.d) * size;
      const glm::vec2 ab = b - a;
      const float length2 = glm::dot(ab, ab);
      const float along = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
      return glm::length(p - a - ab * along) - layer.size * unit;
    }
    case Figure::Star: {
      // Folded into one tip's wedge by the star's mirror lines, then the distance to that tip's edge.
      const float r = layer.size * unit;
      const glm::vec2 k1{0.809016994f, -0.587785252f};
      const glm::vec2 k2{-k1.x, k1.y};
      glm::vec2 q = p - glm::vec2(layer.a, layer.b) * size;
      q.x = std::abs(q.x);
      q -= 2.0f * std::max(glm::dot(k1, q), 0.0f) * k1;
      q -= 2.0f * std::max(glm::dot(k2, q), 0.0f) * k2;
      q.x = std::abs(q.x);
      q.y -= r;
      const glm::vec2 ba = layer.c * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
      const float h = std::clamp(glm::dot(q, ba) / glm::dot(ba, ba), 0.0f, r);
      const float side = q.y * ba.x - q.x * ba.y;
      return glm::length(q - ba * h) * (side < 0.0f ? -1.0f : 1.0f);
    }
    case Figure::Triangle: {
      // Inside all three edges; the edges lie half the radius from the centre.
      const glm::vec2 q = p - glm::vec2(layer.a, layer.b) * size;
      const float r = layer.size * unit;
      float d = -1e9f;
      for (const float degrees : {60.0f, 180.0f, 300.0f}) {
        const float t = glm::radians(degrees);
        d = std::max(d, glm::dot(q, glm::vec2(std::cos(t), std::sin(t))) - r * 0.5f);
      }
      return d;
    }
  }
  return 1.0f;
}

Color PaintColor(Paint paint, const Color& primary, const Color& secondary) {
  switch (paint) {
    case Paint::Primary:
      return primary;
    case Paint::Secondary:
      return secondary;
    case Paint::Light:
      return Color::Lerp(primary, Color::White().WithAlpha(primary.a), 0.45f);
    case Paint::Dark:
      return Color::Lerp(primary, Color::Black().WithAlpha(primary.a), 0.35f);
    case Paint::White:
      return Color::White().WithAlpha(primary.a);
  }
  return primary;
}

std::map<std::string, SpritePainterFn, std::greater<>>& Painters() {
  // Ordered longest-first among shared beginnings: "flag/big/" is asked before "flag/".
  static std::map<std::string, SpritePainterFn, std::greater<>> painters;
  return painters;
}

}  // namespace

void RegisterSpritePainter(std::string prefix, SpritePainterFn painter) { Painters()[std::move(prefix)] = std::move(painter); }

void ClearSpritePainters() { Painters().clear(); }

SpritePicture PaintSprite(std::string_view name, const Color& primary, const Color& secondary, int width, int height) {
  for (const auto& [prefix, painter] : Painters()) {
    if (!name.starts_with(prefix)) continue;
    SpritePicture picture;
    const int w = std::min(width > 0 ? width : 192, kMaxSpriteSide), h = std::min(height > 0 ? height : 128, kMaxSpriteSide);
    if (painter(name, w, h, picture) && !picture.pixels.empty()) return picture;
  }
  const std::vector<std::string_view> words = Words(name);
  const SpriteRule* rule = RuleFor(name, words);
  const Shape& shape = rule ? *rule->shape : kPanel;
  Color first = primary, second = secondary;
  if (rule && rule->primary) {
    first = *rule->primary;
  } else {
    for (const ColorWord& c : kColorWords) {
      if (std::find(words.begin(), words.end(), c.word) != words.end()) first = c.color;
    }
  }
  if (rule && rule->secondary) second = *rule->secondary;

  const bool asked = width > 0 && height > 0;
  const int w = std::min(asked ? width : shape.width, kMaxSpriteSide);
  const int h = std::min(asked ? height : shape.height, kMaxSpriteSide);
  SpritePicture picture;
  picture.pixels = Pixels::Filled(w, h, Color::Clear());
  const glm::vec2 size{static_cast<float>(w), static_cast<float>(h)};
  const float unit = std::min(size.x, size.y) * 0.5f;
  picture.slice = std::min(static_cast<int>(std::ceil(shape.slice * unit)), std::min(w, h) / 2);

  std::vector<Color> colors;
  for (const Layer& layer : shape.layers) colors.push_back(PaintColor(layer.paint, first, second));
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      // Pixel centres, y up from the bottom row.
      const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(h - 1 - row) + 0.5f};
      Color out = Color::Clear();
      for (std::size_t i = 0; i < shape.layers.size(); ++i) {
        // One pixel of soft edge.
        const float coverage = std::clamp(0.5f - Distance(shape.layers[i], p, size, unit), 0.0f, 1.0f);
        const float a = coverage * shape.layers[i].alpha * colors[i].a;
        if (a <= 0.0f) continue;
        const float kept = out.a * (1.0f - a);
        const float total = a + kept;
        out = {(colors[i].r * a + out.r * kept) / total, (colors[i].g * a + out.g * kept) / total,
               (colors[i].b * a + out.b * kept) / total, total};
      }
      picture.pixels.Set(x, row, out);
    }
  }
  return picture;
}

}  // namespace engine
