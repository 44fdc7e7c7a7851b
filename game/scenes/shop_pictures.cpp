#include "game/scenes/shop_pictures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/render/sprite_painter.h"
#include "game/scenes/props_looks.h"

namespace match_build {

namespace {

constexpr engine::Color kGrip{0.12f, 0.12f, 0.14f, 1.0f};
constexpr engine::Color kSkin{0.78f, 0.58f, 0.44f, 1.0f};

// Shapes in fractions of the picture's height (x scaled by the same unit, centred), y up; painted with one pixel
// of soft edge over what is already there.
class Canvas {
 public:
  Canvas(int w, int h) : pixels_(engine::Pixels::Filled(w, h, engine::Color::Clear())), unit_(static_cast<float>(h)) {}

  // A capsule from a to b of half width r.
  void Capsule(glm::vec2 a, glm::vec2 b, float r, const engine::Color& c) {
    Paint(c, [&](glm::vec2 p) {
      const glm::vec2 ab = b - a;
      const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
      return glm::length(p - a - ab * t) - r;
    });
  }
  // A box centred at c, half sizes h, corner radius r.
  void Box(glm::vec2 c, glm::vec2 h, float r, const engine::Color& color) {
    Paint(color, [&](glm::vec2 p) {
      const glm::vec2 q = glm::abs(p - c) - (h - r);
      return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
  }
  void Disc(glm::vec2 c, float r, const engine::Color& color) {
    Paint(color, [&](glm::vec2 p) { return glm::length(p - c) - r; });
  }
  engine::Pixels take() { return std::move(pixels_); }

 private:
  template <typename Distance>
  void Paint(const engine::Color& color, Distance distance) {
    const float half_width = static_cast<float>(pixels_.width) / unit_ / 2.0f;
    for (int row = 0; row < pixels_.height; ++row) {
      for (int x = 0; x < pixels_.width; ++x) {
        // Centred across, y up from the bottom, in heights.
        const glm::vec2 p{(static_cast<float>(x) + 0.5f) / unit_ - half_width + 0.5f,
                          (static_cast<float>(pixels_.height - 1 - row) + 0.5f) / unit_};
        const float a = std::clamp(0.5f - distance(p) * unit_, 0.0f, 1.0f) * color.a;
        if (a <= 0.0f) continue;
        const engine::Color under = pixels_.At(x, row);
        const float out_a = a + under.a * (1.0f - a);
        const auto mix = [&](float top, float bottom) { return (top * a + bottom * under.a * (1.0f - a)) / out_a; };
        pixels_.Set(x, row, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), out_a});
      }
    }
  }
  engine::Pixels pixels_;
  float unit_;
};

engine::Color Darker(const engine::Color& c, float by) { return {c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), c.a}; }
// The edge round a part: darker than a light colour, lighter than a dark one, so a black bat still shows on the
// shop's dark cards.
engine::Color Rim(const engine::Color& c) {
  const float light = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  if (light >= 0.35f) return Darker(c, 0.3f);
  return engine::Color::Lerp(c, engine::Color::White(), 0.55f);
}

// A bat leaning to the right: grip, shoulders, the blade with its sticker and a darker edge.
void PaintBat(Canvas& c, int design) {
  const BatLook& look = kBats[design];
  c.Capsule({0.72f, 0.9f}, {0.63f, 0.72f}, 0.05f, Rim(kGrip));
  c.Capsule({0.72f, 0.9f}, {0.63f, 0.72f}, 0.038f, kGrip);
  c.Capsule({0.64f, 0.68f}, {0.36f, 0.14f}, 0.13f, Rim(look.blade));
  c.Capsule({0.635f, 0.675f}, {0.365f, 0.145f}, 0.11f, look.blade);
  c.Capsule({0.6f, 0.6f}, {0.55f, 0.5f}, 0.09f, look.sticker_ground);
  c.Capsule({0.595f, 0.59f}, {0.555f, 0.51f}, 0.035f, look.sticker_ink);
}

// Three stumps with their bails, painted as the design paints them: plain, hooped or banded.
void PaintStumps(Canvas& c, int design) {
  const StumpLook& look = kStumps[design];
  for (const float x : {0.34f, 0.5f, 0.66f}) {
    c.Capsule({x, 0.1f}, {x, 0.78f}, 0.035f, Rim(look.wood));
    c.Capsule({x, 0.1f}, {x, 0.78f}, 0.026f, design == 2 ? look.paint : look.wood);
    if (design == 1) {
      for (float y = 0.2f; y < 0.75f; y += 0.14f) c.Box({x, y}, {0.028f, 0.03f}, 0.0f, look.paint);
    } else if (design == 2) {
      c.Box({x, 0.5f}, {0.028f, 0.08f}, 0.0f, look.second);
    }
  }
  c.Capsule({0.35f, 0.84f}, {0.49f, 0.84f}, 0.018f, look.wood);
  c.Capsule({0.51f, 0.84f}, {0.65f, 0.84f}, 0.018f, look.wood);
}

// An umpire from the knees up: trousers, coat with its buttons, head and hat.
void PaintUmpire(Canvas& c, int outfit) {
  const UmpireLook& look = kUmpires[outfit];
  c.Box({0.43f, 0.12f}, {0.06f, 0.14f}, 0.02f, look.trousers);
  c.Box({0.57f, 0.12f}, {0.06f, 0.14f}, 0.02f, look.trousers);
  c.Box({0.5f, 0.44f}, {0.19f, 0.2f}, 0.07f, Rim(look.coat));
  c.Box({0.5f, 0.44f}, {0.175f, 0.19f}, 0.06f, look.coat);
  for (const float y : {0.32f, 0.42f, 0.52f}) c.Disc({0.5f, y}, 0.012f, Darker(look.coat, 0.5f));
  c.Disc({0.5f, 0.73f}, 0.095f, kSkin);
  c.Box({0.5f, 0.81f}, {0.16f, 0.018f}, 0.015f, look.hat);
  c.Box({0.5f, 0.86f}, {0.09f, 0.05f}, 0.03f, look.hat);
}

struct Category {
  std::string_view tag;
  int designs;
  void (*paint)(Canvas&, int);
};
constexpr Category kCategories[] = {
    {"bat", kBatDesigns, &PaintBat}, {"umpires", kUmpireOutfits, &PaintUmpire}, {"wickets", kWicketDesigns, &PaintStumps}};

}  // namespace

std::string ShopPictureName(std::string_view category, int design) {
  return "shop/" + std::string(category) + "/" + std::to_string(design);
}

void RegisterShopPictures() {
  engine::RegisterSpritePainter("shop/", [](std::string_view name, int w, int h, engine::SpritePicture& out) {
    const std::string_view rest = name.substr(5);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return false;
    int design = -1;
    const std::string_view number = rest.substr(slash + 1);
    const char* end = number.data() + number.size();
    const auto [read_to, error] = std::from_chars(number.data(), end, design);
    if (error != std::errc() || read_to != end || design < 0) return false;
    for (const Category& category : kCategories) {
      if (category.tag != rest.substr(0, slash) || design >= category.designs) continue;
      Canvas canvas(w, h);
      category.paint(canvas, design);
      out.pixels = canvas.take();
      return true;
    }
    return false;
  });
}

}  // namespace match_build
