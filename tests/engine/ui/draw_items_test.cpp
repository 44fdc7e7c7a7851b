// What the UI hands its renderer beyond rectangles: the radial fill's fan, the outline of a marked button, and the
// turn of what stands inside a turned element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace {

// Area of the fan's polygon, as a share of the unit square, and its centroid.
struct Coverage {
  float share = 0.0f;
  glm::vec2 centroid{0.0f};
};
Coverage Cover(const std::vector<glm::vec2>& fan) {
  Coverage c;
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    const glm::vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
    const float area = 0.5f * (a.x * b.y - a.y * b.x);
    c.share += std::abs(area);
    c.centroid += std::abs(area) * (fan[0] + fan[i] + fan[i + 1]) / 3.0f;
  }
  if (c.share > 0.0f) c.centroid /= c.share;
  return c;
}

TEST(RadialFillTest, TheFanCoversItsShareFromItsOriginInItsDirection) {
  // Whole eighths of a turn cover exactly that share of the square; a quarter lies on the side it turns to.
  const struct {
    int origin;
    bool clockwise;
    float amount;
    float share;
    glm::vec2 side;  // where the covered part's centroid lies from the centre (0 where it sits on an axis)
  } cases[] = {
      {0, true, 0.25f, 0.25f, {1, 1}},    // from the top, clockwise: the upper right quarter
      {0, false, 0.25f, 0.25f, {-1, 1}},  // anticlockwise: the upper left
      {1, true, 0.25f, 0.25f, {1, -1}},   // from the right, clockwise: the lower right
      {2, true, 0.5f, 0.5f, {-1, 0}},     // from the bottom, half a turn clockwise: the left half
      {3, false, 0.125f, 0.125f, {-1, -1}},
      {0, true, 0.375f, 0.375f, {1, 1}},  // a quarter and an eighth: still more above than below
      {0, true, 1.0f, 1.0f, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin << (c.clockwise ? " clockwise " : " anticlockwise ")
                                    << c.amount);
    engine::Image image;
    image.set_fill_method(engine::FillMethod::Radial);
    image.set_fill_origin(c.origin);
    image.set_fill_clockwise(c.clockwise);
    image.set_fill_amount(c.amount);
    const std::vector<glm::vec2> fan = image.RadialFillFan();
    for (const glm::vec2& p : fan) {
      EXPECT_GE(p.x, -1e-5f);
      EXPECT_LE(p.x, 1.0f + 1e-5f);
      EXPECT_GE(p.y, -1e-5f);
      EXPECT_LE(p.y, 1.0f + 1e-5f);
    }
    const Coverage cover = Cover(fan);
    EXPECT_NEAR(cover.share, c.share, 1e-4f);
    const glm::vec2 from_centre = cover.centroid - glm::vec2(0.5f);
    for (int axis = 0; axis < 2; ++axis) {
      if (c.side[axis] == 0.0f) {
        EXPECT_NEAR(from_centre[axis], 0.0f, 1e-4f);
      } else {
        EXPECT_GT(from_centre[axis] * c.side[axis], 0.05f);
      }
    }
  }
  engine::Image empty;
  empty.set_fill_method(engine::FillMethod::Radial);
  empty.set_fill_amount(0.0f);
  EXPECT_TRUE(empty.RadialFillFan().empty());
}

TEST_F(UiTest, AMarkedButtonHandsItsOutlineOverItsBackgroundAndUnderItsLabel) {
  auto layout = Load(R"({
    "type": "canvas",
    "children": [
      { "type": "button", "id": "heads", "anchor": "center", "size": [300, 100], "color": "#202020",
        "outline_color": "#FFD000", "canvas_group": { "alpha": 0.5 },
        "children": [ { "type": "text", "id": "label", "anchor": "stretch", "text": "HEADS" } ] },
      { "type": "button", "id": "tails", "anchor": "bottom", "size": [300, 100], "color": "#202020" }
    ]
  })");
  const auto kinds = [&] {
    std::vector<engine::UiDrawKind> out;
    for (const engine::UiDrawItem& item : ui().CollectDrawables()) out.push_back(item.kind);
    return out;
  };
  using K = engine::UiDrawKind;
  const std::vector<engine::UiDrawItem> items = ui().CollectDrawables();
  ASSERT_EQ(kinds(), (std::vector<K>{K::Graphic, K::Outline, K::Graphic, K::Graphic}));
  EXPECT_EQ(items[0].graphic, layout.Object("heads").GetComponent<engine::Image>());
  EXPECT_EQ(items[1].graphic, nullptr);
  EXPECT_EQ(items[1].screen_rect, items[0].screen_rect);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.5f) << "the outline fades with its button";
  EXPECT_EQ(items[2].graphic, &layout.Get<engine::Text>("label"));

  // The screens move the mark by changing colours: clear draws none.
  layout.Get<engine::Button>("heads").set_outline_color(engine::Color::Clear());
  layout.Get<engine::Button>("tails").set_outline_color(engine::Color::White());
  EXPECT_EQ(kinds(), (std::vector<K>{K::Graphic, K::Graphic, K::Graphic, K::Outline}));
}

// A wheel's prizes go round with the wheel: a child of a turned element is carried round that element's pivot and
// drawn turned by every turn above it, where it used to turn in place at the spot it was laid out.
TEST_F(UiTest, WhatStandsInATurnedElementGoesRoundItsPivotAndTurnsWithIt) {
  auto layout = Load(R"({
    "type": "canvas",
    "children": [
      { "type": "image", "id": "wheel", "anchor": "center", "size": [400, 400], "rotation": 90,
        "children": [
          { "type": "group", "id": "segment", "anchor": "center", "position": [0, 100], "size": [100, 100],
            "rotation": -90,
            "children": [ { "type": "image", "id": "prize", "anchor": "center", "position": [0, 40],
                            "size": [20, 20] } ] } ] }
    ]
  })");
  ui().Layout();
  const auto centre = [&](const char* id) { return layout.Get<engine::RectTransform>(id).canvas_rect().center(); };
  const glm::vec2 hub = centre("wheel");
  // A quarter turn anticlockwise carries the segment laid above the hub to its left.
  EXPECT_NEAR(centre("segment").x - hub.x, -100.0f, 0.01f);
  EXPECT_NEAR(centre("segment").y - hub.y, 0.0f, 0.01f);
  // The segment's own turn back leaves its prize above it on the screen, drawn unturned.
  EXPECT_NEAR(centre("prize").x - hub.x, -100.0f, 0.01f);
  EXPECT_NEAR(centre("prize").y - hub.y, 40.0f, 0.01f);
  for (const engine::UiDrawItem& item : ui().CollectDrawables()) {
    const float turned = std::fmod(item.rotation_degrees + 360.0f, 360.0f);
    if (item.graphic == layout.Object("prize").GetComponent<engine::Image>()) {
      EXPECT_NEAR(std::min(turned, 360.0f - turned), 0.0f, 1e-3f);
    } else {
      EXPECT_NEAR(turned, 90.0f, 1e-3f);
    }
  }
}

}  // namespace
