// Where the keeper waits for a delivery: behind the stumps and a little to a right-hander's off side, as keepers
// stand to see past the batsman, so that he is clear of the striker's body, pads and bat, shows beside him from the
// batting view instead of inside him, and his gloves never reach the stumps before a bowled ball does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/virtual_camera.h"
#include "engine/physics/box_collider.h"
#include "game/batting/batsman_controller.h"
#include "game/fielding/goal_keeper.h"
#include "scene_fixture.h"

namespace {

struct WorldBox {
  glm::vec3 lo{1e9f}, hi{-1e9f};
};

// Every volume of the striker (body, pads, bat), as boxes in the world.
std::vector<WorldBox> StrikerVolumes(engine::SceneObject& striker) {
  std::vector<WorldBox> boxes;
  for (const engine::BoxCollider* c : striker.GetComponentsInChildren<engine::BoxCollider>(true)) {
    WorldBox box;
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
      const glm::vec3 p = c->transform().TransformPoint(c->center() + sign * c->size());
      box.lo = glm::min(box.lo, p);
      box.hi = glm::max(box.hi, p);
    }
    boxes.push_back(box);
  }
  return boxes;
}

WorldBox Mirrored(const WorldBox& b) { return {{b.lo.x, b.lo.y, -b.hi.z}, {b.hi.x, b.hi.y, -b.lo.z}}; }

// The first component of type T on an object called `name`, anywhere in the match scene.
template <typename T>
T* Named(engine::World& world, const char* name) {
  for (engine::SceneObject* root : world.current_scene().roots()) {
    for (T* t : root->GetComponentsInChildren<T>(true)) {
      if (t->object().name() == name) return t;
    }
  }
  return nullptr;
}

// The bearing across the batting view (radians, + to the camera's right, which looks up the pitch along +x).
float Across(const glm::vec3& eye, const glm::vec3& p) { return std::atan2(p.z - eye.z, p.x - eye.x); }

TEST_F(SceneTest, TheKeeperWaitsBehindTheStumpsClearOfTheStrikerAndBesideHimFromTheBattingView) {
  LoadMatch();
  GoalKeeper* keeper = Find<GoalKeeper>();
  ASSERT_NE(keeper, nullptr);
  BatsmanController* batsman = Named<BatsmanController>(world(), "Batsman1");
  ASSERT_NE(batsman, nullptr);
  engine::SceneObject* striker = &batsman->object();
  engine::VirtualCamera* batting_view = Named<engine::VirtualCamera>(world(), "BattingCam");
  ASSERT_NE(batting_view, nullptr);
  keeper->ResetPos();
  const glm::vec3 stand = keeper->transform().position();
  const glm::vec3 eye = batting_view->transform().position();
  constexpr float kStumps = 10.06f;
  constexpr float kKeeperReach = 0.45f;  // his crouch: knees, elbows and gloves round where he stands

  EXPECT_GT(stand.x - kKeeperReach, kStumps) << "the keeper stands in front of the stumps";
  // His gloves' volume, opened for a catch, lies wholly behind the stumps.
  for (const engine::BoxCollider* gloves : keeper->object().GetComponentsInChildren<engine::BoxCollider>(true)) {
    if (gloves->object().tag() != "Keeper") continue;
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
      EXPECT_GT(gloves->transform().TransformPoint(gloves->center() + sign * gloves->size()).x, kStumps + 0.1f);
    }
  }
  // A right-hander as built, and a left-hander as his mirror image across the pitch.
  const std::vector<WorldBox> right = StrikerVolumes(*striker);
  ASSERT_GE(right.size(), 3u);
  for (const bool left_handed : {false, true}) {
    SCOPED_TRACE(left_handed ? "left-hander" : "right-hander");
    float near_side = -1e9f, far_side = 1e9f;  // the striker's extent across the batting view
    for (WorldBox box : right) {
      if (left_handed) box = Mirrored(box);
      // Clear in the ground's plane: the keeper's crouch does not reach into any of his volumes.
      const float dx = std::max({box.lo.x - stand.x, 0.0f, stand.x - box.hi.x});
      const float dz = std::max({box.lo.z - stand.z, 0.0f, stand.z - box.hi.z});
      EXPECT_GT(std::hypot(dx, dz), kKeeperReach + 0.5f);
      for (const float z : {box.lo.z, box.hi.z}) {
        for (const float x : {box.lo.x, box.hi.x}) {
          near_side = std::max(near_side, Across(eye, {x, 0.0f, z}));
          far_side = std::min(far_side, Across(eye, {x, 0.0f, z}));
        }
      }
    }
    // From the batting view the keeper's middle shows beside the striker, not behind him.
    const float keeper_at = Across(eye, stand);
    EXPECT_TRUE(keeper_at > near_side || keeper_at < far_side)
        << "keeper at " << glm::degrees(keeper_at) << " deg, striker from " << glm::degrees(far_side) << " to "
        << glm::degrees(near_side);
  }
}

}  // namespace
