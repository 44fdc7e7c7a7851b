// A trail keeps the path its object took while emitting, each point for its lingering time, and colours and
// narrows along its length.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/trail_renderer.h"

namespace {

TEST(TrailRenderer, KeepsThePathWhileEmittingForItsLingeringTime) {
  engine::World world;
  engine::SceneObject& ball = world.CreateObject("ball");
  auto& trail = ball.AddComponent<engine::TrailRenderer>();
  trail.time = 0.5f;
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(world.GetSystem<engine::RenderSystem>().trails().size(), 1u);

  for (int i = 0; i < 10; ++i) {  // not emitting: nothing is kept
    ball.transform().Translate({0.5f, 0.0f, 0.0f});
    world.Step(1.0f / 60.0f);
  }
  EXPECT_TRUE(trail.points().empty());

  trail.emitting = true;
  for (int i = 0; i < 60; ++i) {
    ball.transform().Translate({0.5f, 0.0f, 0.0f});
    world.Step(1.0f / 60.0f);
  }
  // Half a second of a frame's points, the newest where the ball is.
  EXPECT_NEAR(static_cast<double>(trail.points().size()), 30.0, 1.0);
  EXPECT_EQ(trail.points().back().position, ball.transform().position());
  world.Step(1.0f / 60.0f);  // a ball at rest adds nothing
  const std::size_t resting = trail.points().size();
  world.Step(1.0f / 60.0f);
  EXPECT_LE(trail.points().size(), resting);

  ball.SetActive(false);
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(trail.points().empty());
  EXPECT_TRUE(world.GetSystem<engine::RenderSystem>().trails().empty());
}

TEST(TrailRenderer, ColoursAndNarrowsAlongItsLength) {
  engine::TrailRenderer trail;
  trail.start_width = 0.08f;
  trail.end_width = 0.0f;
  EXPECT_EQ(trail.ColorAt(0.3f), engine::Color::White()) << "no gradient: white";
  trail.color_gradient = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  EXPECT_FLOAT_EQ(trail.ColorAt(0.25f).a, 0.75f);
  EXPECT_FLOAT_EQ(trail.ColorAt(-1.0f).a, 1.0f);
  EXPECT_FLOAT_EQ(trail.ColorAt(2.0f).a, 0.0f);
  EXPECT_FLOAT_EQ(trail.WidthAt(0.5f), 0.04f);
}

}  // namespace
