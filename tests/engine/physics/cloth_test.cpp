#include "engine/physics/capsule_collider.h"
#include "engine/physics/cloth.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::CapsuleCollider;
using engine::Cloth;

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return a + ab * t;
}

class ClothTest : public PhysicsTest {
 protected:
  // A 2 m × 2 m net laid flat at 3 m, pinned along its top edge (which runs along x at z = -1).
  Cloth& Net() {
    engine::SceneObject& net = Make("net", {0, 3, 0});
    net.transform().set_euler_angles({-90, 0, 0});
    Cloth& cloth = net.AddComponent<Cloth>();
    cloth.set_size({2, 2});
    cloth.set_resolution(11, 11);
    cloth.set_pinned_edges(Cloth::kTop);
    cloth.set_damping(0.1f);
    return cloth;
  }

  CapsuleCollider& Capsule(const std::string& name, const glm::vec3& at) {
    engine::SceneObject& o = Make(name, at, "Ball");
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.set_radius(0.2f);
    capsule.set_height(0.6f);
    capsule.set_axis(CapsuleCollider::Axis::kX);
    capsule.set_trigger(true);
    return capsule;
  }
};

TEST_F(ClothTest, HangsFromItsPinnedEdge) {
  Cloth& cloth = Net();
  const std::vector<glm::vec3> rest = cloth.node_positions();
  ASSERT_EQ(rest.size(), 121u);
  EXPECT_NEAR(rest[cloth.NodeIndex(0, 0)].z, -1.0f, 1e-5f);
  Steps(250);
  const auto& nodes = cloth.node_positions();
  for (int x = 0; x < 11; ++x) {
    EXPECT_EQ(nodes[cloth.NodeIndex(x, 0)], rest[cloth.NodeIndex(x, 0)]) << "pinned node " << x;
    // The free edge has swung down under the pinned one.
    const glm::vec3 bottom = nodes[cloth.NodeIndex(x, 10)];
    EXPECT_NEAR(bottom.y, 1.0f, 0.3f);
    EXPECT_NEAR(bottom.z, -1.0f, 0.3f);
  }
  for (const glm::vec3& n : nodes) EXPECT_LE(n.y, 3.0f + 1e-4f);
}

// The nets' colliding capsules are replaced for every ball: only the current ones push the cloth.
TEST_F(ClothTest, ReplacedCapsulePushesTheCloth) {
  Cloth& cloth = Net();
  CapsuleCollider& old_ball = Capsule("old_ball", {-0.5f, 2.0f, -1.0f});
  CapsuleCollider& new_ball = Capsule("new_ball", {0.5f, 1.5f, -1.0f});
  cloth.SetCapsuleColliders({&old_ball});
  Steps(250);  // hanging, the old ball in it
  cloth.SetCapsuleColliders({&new_ball});
  ASSERT_EQ(cloth.capsule_colliders().size(), 1u);
  Steps(100);

  glm::vec3 a, b;
  float r;
  new_ball.WorldSegment(a, b, r);
  int pushed = 0;
  for (int y = 1; y < 11; ++y) {
    for (int x = 0; x < 11; ++x) {
      const glm::vec3 p = cloth.node_positions()[cloth.NodeIndex(x, y)];
      EXPECT_GE(glm::distance(p, ClosestOnSegment(a, b, p)), r - 1e-3f) << x << "," << y;
      pushed += std::abs(p.z + 1.0f) > 0.1f && std::abs(p.x - 0.5f) < 0.4f;
    }
  }
  EXPECT_GT(pushed, 0);  // the net bulges round the new ball
  // The old ball no longer counts: the cloth has closed round it.
  old_ball.WorldSegment(a, b, r);
  int inside_old = 0;
  for (const glm::vec3& p : cloth.node_positions()) inside_old += glm::distance(p, ClosestOnSegment(a, b, p)) < r;
  EXPECT_GT(inside_old, 0);

  new_ball.object().Destroy();
  Steps(1);
  EXPECT_TRUE(cloth.capsule_colliders().empty());
}

}  // namespace
}  // namespace physics_test
