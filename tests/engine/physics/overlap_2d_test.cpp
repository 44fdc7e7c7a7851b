#include "engine/physics/overlap_2d.h"

#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Shape2D;

struct OverlapCase {
  Shape2D a, b;
  bool overlaps;
};

TEST(Overlap2D, ShapesOverlapAsDrawn) {
  const float quarter = 3.14159265f / 4;
  const OverlapCase cases[] = {
      {Shape2D::Circle({0, 0}, 1), Shape2D::Circle({1.9f, 0}, 1), true},
      {Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.1f, 0}, 1), false},
      {Shape2D::Circle({0, 0}, 1), Shape2D::Box({1.9f, 0}, {2, 2}), true},
      {Shape2D::Circle({0, 0}, 1), Shape2D::Box({1.75f, 1.75f}, {2, 2}), false},  // off the corner
      {Shape2D::Circle({0, 0}, 1), Shape2D::Box({2.3f, 0}, {2, 2}, quarter), true},  // a corner turned towards it
      {Shape2D::Box({0, 0}, {2, 2}), Shape2D::Box({2.5f, 0}, {2, 2}), false},
      {Shape2D::Box({0, 0}, {2, 2}), Shape2D::Box({2.3f, 0}, {2, 2}, quarter), true},
      {Shape2D::Box({0, 0}, {2, 2}, quarter), Shape2D::Box({2.5f, 2.5f}, {2, 2}, quarter), false},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(engine::Overlaps(c.a, c.b), c.overlaps) << c.b.center.x << "," << c.b.center.y;
    EXPECT_EQ(engine::Overlaps(c.b, c.a), c.overlaps);
  }
}

// A wheel turning 40° a frame carries eight markers, 45° apart, past a fixed pointer; each overlaps the pointer
// for less than half a frame's turn, and each must still tick once.
TEST_F(PhysicsTest, FastWheelTicksEveryMarkerPastThePointer) {
  engine::SceneObject& pointer = Make("pointer", {0, 200, 0});
  pointer.AddComponent<engine::Collider2D>().SetCircle(8);
  pointer.AddComponent<ContactLog>();
  engine::SceneObject& wheel = Make("wheel", {0, 0, 0});
  for (int i = 0; i < 8; ++i) {
    const float angle = glm::radians(22.5f + 45.0f * static_cast<float>(i));
    engine::SceneObject& marker =
        Make("marker" + std::to_string(i), {200 * std::cos(angle), 200 * std::sin(angle), 0}, "SpinSound", &wheel);
    marker.AddComponent<engine::Collider2D>().SetBox({10, 10});
  }
  engine::SceneObject& hub = Make("hub", {0, 250, 0});  // sits under the pointer and never moves
  hub.AddComponent<engine::Collider2D>().SetCircle(100);
  hub.AddComponent<ContactLog>();
  world.Step(1.0f / 60);
  ContactLog& log = Log(pointer);
  EXPECT_EQ(log.Count("enter", "hub"), 1);
  for (int frame = 1; frame <= 9; ++frame) {
    wheel.transform().set_euler_angles({0, 0, 40.0f * static_cast<float>(frame)});
    world.Step(1.0f / 60);
  }
  int ticks = 0;
  for (const auto& heard : log.heard) ticks += heard.kind == "enter" && heard.other_tag == "SpinSound";
  EXPECT_EQ(ticks, 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(log.Count("enter", "marker" + std::to_string(i)), 1) << i;
    EXPECT_EQ(log.Count("exit", "marker" + std::to_string(i)), 1) << i;
  }
  EXPECT_EQ(log.Count("exit", "hub"), 0);
  // Switched off while over the hub: the hub hears the pointer leave, the pointer hears nothing.
  const std::size_t before = log.heard.size();
  pointer.GetComponent<engine::Collider2D>()->set_enabled(false);
  EXPECT_EQ(Log(hub).Count("exit", "pointer"), 1);
  EXPECT_EQ(log.heard.size(), before);
}

}  // namespace
}  // namespace physics_test
