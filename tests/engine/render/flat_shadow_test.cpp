// Shadows laid on level ground: a point goes along the sunlight onto the ground's plane, the shade keeps the
// ambient share of the light, and a sun too low for it lays no shadows at all.
#include "engine/render/flat_shadow.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "engine/render/render_system.h"

namespace {

TEST(FlatShadow, APointGoesAlongTheSunlightOntoTheGroundsPlane) {
  engine::RenderSettings s;
  s.light_direction = {2.0f, -2.0f, -1.0f};  // one across and half a step back for each one down
  s.ground_height = 0.5f;
  const std::optional<engine::FlatShadow> flat = engine::FlatShadowFor(s);
  ASSERT_TRUE(flat);
  const glm::vec4 laid = flat->flatten * glm::vec4(1.0f, 3.5f, 2.0f, 1.0f);
  // 3 m above the ground (and the shadows' 2 cm lift): 2.98 m across and half that back.
  EXPECT_NEAR(laid.x, 1.0f + 2.98f, 1e-4f);
  EXPECT_NEAR(laid.y, 0.52f, 1e-4f);
  EXPECT_NEAR(laid.z, 2.0f - 1.49f, 1e-4f);
  EXPECT_FLOAT_EQ(laid.w, 1.0f);
}

TEST(FlatShadow, TheShadeKeepsTheAmbientShareAndALowSunLaysNone) {
  engine::RenderSettings s;
  s.light_direction = {0.0f, -1.0f, 0.0f};
  s.ambient = {0.5f, 0.25f, 0.0f, 1.0f};
  s.light_color = {0.5f, 0.75f, 1.0f, 1.0f};
  const std::optional<engine::FlatShadow> flat = engine::FlatShadowFor(s);
  ASSERT_TRUE(flat);
  EXPECT_FLOAT_EQ(flat->shade.r, 0.5f);
  EXPECT_FLOAT_EQ(flat->shade.g, 0.25f);
  EXPECT_FLOAT_EQ(flat->shade.b, 0.0f);
  for (const glm::vec3 low : {glm::vec3(1.0f, -0.1f, 0.0f), glm::vec3(1.0f, 0.5f, 0.0f), glm::vec3(0.0f)}) {
    s.light_direction = low;
    EXPECT_FALSE(engine::FlatShadowFor(s)) << low.x << " " << low.y;
  }
}

}  // namespace
