// The UI's painted pictures: each name the layouts use draws as what it says, in the colours it should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_painter.h"

namespace {

using engine::Color;
using engine::PaintSprite;
using engine::Pixels;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The pixel at fractions of the picture (0,0 the top left).
Color At(const Pixels& p, float fx, float fy) {
  return p.At(static_cast<int>(fx * static_cast<float>(p.width - 1)),
              static_cast<int>(fy * static_cast<float>(p.height - 1)));
}

TEST(SpritePainterTest, RingsAreClearInTheMiddleAndOpaqueOnTheirBand) {
  // The layouts' rings, and any name that says "ring".
  for (const std::string name : {"ui/timer_ring", "ui/ball_ring_unfilled", "menu/score_ring"}) {
    SCOPED_TRACE(name);
    const engine::SpritePicture ring = PaintSprite(name, kRed, kBlue);
    const Pixels& p = ring.pixels;
    ASSERT_EQ(p.rgba.size(), static_cast<std::size_t>(p.width * p.height * 4));
    EXPECT_EQ(At(p, 0.5f, 0.5f).a, 0.0f) << "the middle";
    EXPECT_EQ(At(p, 0.0f, 0.0f).a, 0.0f) << "a corner";
    // On the way out from the centre to the right edge the band is somewhere fully opaque, and red.
    bool band = false;
    for (int x = p.width / 2; x < p.width; ++x) {
      const Color c = p.At(x, p.height / 2);
      if (c.a == 1.0f) {
        band = true;
        EXPECT_EQ(c, kRed);
      }
    }
    EXPECT_TRUE(band);
    if (name == "ui/ball_ring_unfilled") {
      EXPECT_EQ(ring.slice, p.height / 2) << "the strip's ring stretches into a pill with round ends";
    } else {
      EXPECT_EQ(ring.slice, 0) << "a ring stretches whole";
    }
  }
}

TEST(SpritePainterTest, NamesPickTheirShapeAndTheColoursTheyGive) {
  // A filled disc, the joystick's knob, the coin and the experience badge are opaque in the middle and clear in
  // the corners.
  for (const std::string name :
       {"ui/ball_ring_filled", "joystick_knob", "coin/heads", "coin/tails", "icon/ball", "spin/xp"}) {
    SCOPED_TRACE(name);
    const Pixels disc = PaintSprite(name, kRed, kBlue).pixels;
    EXPECT_EQ(disc.width, disc.height);
    EXPECT_EQ(At(disc, 0.5f, 0.5f).a, 1.0f);
    EXPECT_EQ(At(disc, 0.02f, 0.02f).a, 0.0f);
  }
  // The coin is gold whatever colours its sprite carries (the layouts name it and leave it white).
  const Color face = At(PaintSprite("coin/heads", Color::White(), Color::White()).pixels, 0.9f, 0.5f);
  EXPECT_GT(face.r, 0.8f);
  EXPECT_LT(face.b, 0.4f) << "gold, not the sprite's white";
  // A colour word in a name gives the primary colour.
  const engine::SpritePicture button = PaintSprite("button_green", Color::White(), Color::White());
  const Color middle = At(button.pixels, 0.5f, 0.6f);
  EXPECT_GT(middle.g, middle.r + 0.25f) << "green over red";
  EXPECT_GT(button.slice, 0) << "a button keeps its corners when stretched";
  // A team's flag is its primary colour with the secondary as the emblem in its middle.
  const Pixels flag = PaintSprite("flag/northshire", kRed, kBlue).pixels;
  EXPECT_GT(flag.width, flag.height);
  EXPECT_EQ(At(flag, 0.5f, 0.5f), kBlue);
  EXPECT_EQ(At(flag, 0.12f, 0.5f), kRed);
}

TEST(SpritePainterTest, TheIconsShowTheirMarks) {
  // Points of each icon (fractions, 0,0 the top left) and what a player must see there: the mark in white, the
  // icon's own colour, or nothing.
  enum class Seen { White, Primary, Clear, Opaque };
  struct Point {
    float fx, fy;
    Seen seen;
  };
  struct Case {
    const char* name;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {"icon/star", {{0.5f, 0.5f, Seen::Primary}, {0.5f, 0.08f, Seen::Opaque}, {0.12f, 0.12f, Seen::Clear},
                     {0.5f, 0.9f, Seen::Clear}}},
      {"icon/tick", {{0.44f, 0.66f, Seen::White}, {0.7f, 0.5f, Seen::Primary}, {0.02f, 0.02f, Seen::Clear}}},
      {"icon/play", {{0.54f, 0.5f, Seen::White}, {0.2f, 0.5f, Seen::Primary}, {0.02f, 0.98f, Seen::Clear}}},
      {"icon/lock", {{0.3f, 0.8f, Seen::Primary}, {0.5f, 0.38f, Seen::Clear}, {0.5f, 0.2f, Seen::Opaque},
                     {0.05f, 0.8f, Seen::Clear}}},
  };
  for (const Case& c : cases) {
    const Pixels p = PaintSprite(c.name, kRed, kBlue).pixels;
    for (const Point& at : c.points) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at.fx) + ", " + std::to_string(at.fy));
      const Color seen = At(p, at.fx, at.fy);
      switch (at.seen) {
        case Seen::White: EXPECT_EQ(seen, Color::White()); break;
        case Seen::Primary: EXPECT_EQ(seen, kRed); break;
        case Seen::Clear: EXPECT_EQ(seen.a, 0.0f); break;
        case Seen::Opaque: EXPECT_EQ(seen.a, 1.0f); break;
      }
    }
  }
  // The wheel's experience prize is a purple badge with a gold star, whatever colours its sprite carries.
  const Pixels xp = PaintSprite("spin/xp", Color::White(), Color::White()).pixels;
  const Color star = At(xp, 0.5f, 0.5f), field = At(xp, 0.5f, 0.86f);
  EXPECT_GT(star.r, star.b) << "gold";
  EXPECT_GT(field.b, field.g) << "purple";
}

TEST(SpritePainterTest, AnUnknownNameIsARoundedPanelInItsPrimaryColour) {
  const engine::SpritePicture panel = PaintSprite("nobody/drew_this", kBlue, kRed, 200, 80);
  EXPECT_EQ(panel.pixels.width, 200);
  EXPECT_EQ(panel.pixels.height, 80);
  EXPECT_EQ(At(panel.pixels, 0.0f, 0.0f).a, 0.0f) << "the corner is rounded off";
  for (const float fx : {0.05f, 0.5f, 0.95f}) EXPECT_EQ(At(panel.pixels, fx, 0.5f), kBlue) << fx;
  EXPECT_GT(panel.slice, 0);
  EXPECT_LE(panel.slice, 40) << "never more than half the picture";
}

TEST(SpritePainterTest, AskedSizesAreHonouredUpToTheLargestSide) {
  const struct {
    int width, height, want_width, want_height;
  } cases[] = {{0, 0, 128, 128}, {-5, 40, 128, 128}, {30, 20, 30, 20}, {4000, 100, engine::kMaxSpriteSide, 100}};
  for (const auto& c : cases) {
    const Pixels ring = PaintSprite("ui/timer_ring", kRed, kBlue, c.width, c.height).pixels;
    EXPECT_EQ(ring.width, c.want_width) << c.width << "x" << c.height;
    EXPECT_EQ(ring.height, c.want_height) << c.width << "x" << c.height;
  }
}

}  // namespace
