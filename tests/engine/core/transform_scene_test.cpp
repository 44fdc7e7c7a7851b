/*
 * Exercises transform maths, child lookup and scene loading, each test against a World of its own.
 * The transform tests set a pose through one space and read it back through the other, so a wrong
 * parent rotation or scale shows up as a wrong point. The scene test registers builders by index,
 * loads the first at once and the second asynchronously, then steps the world to see when the old
 * objects give way to the new.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::World;

// True only when all three components are within eps, so one bad axis is enough to fail.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

TEST(Transform, WorldAndLocalConversionsThroughARotatedScaledParent) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_euler_angles({0, 90, 0});
  parent.transform().set_local_scale({2, 2, 2});
  SceneObject& child = world.CreateObject("child", &parent);
  child.transform().set_local_position({0, 0, 1});
  // +z of a parent turned 90 degrees about y points along +x; scale 2 doubles the distance.
  EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
  EXPECT_TRUE(Near(parent.transform().forward(), {1, 0, 0}));
  // The point is 4 above the parent. The turn about y leaves that offset alone and the scale of 2
  // halves it, giving local (0, 2, 0).
  child.transform().set_position({10, 4, 0});
  EXPECT_TRUE(Near(child.transform().local_position(), {0, 2, 0}));
  EXPECT_TRUE(Near(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));

  // The child's own scale was 1 under a parent of 2, so keeping the world pose has to turn it into
  // 2.
  child.transform().SetParent(nullptr, true);
  EXPECT_TRUE(Near(child.transform().position(), {10, 4, 0})) << "keeps its world pose";
  EXPECT_TRUE(Near(child.transform().lossy_scale(), {2, 2, 2}));
}

TEST(Transform, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
  // The angles are compared as plain numbers, so 270 has to come back as 270 and not as the equal
  // turn -90.
  for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 300)}) {
    const glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(e));
    EXPECT_TRUE(Near(back, e, 1e-2f)) << e.x << "," << e.y << "," << e.z;
  }
  World world;
  SceneObject& o = world.CreateObject("o");
  o.transform().set_position({1, 1, 1});
  o.transform().LookAt({1, 1, -5});
  EXPECT_TRUE(Near(o.transform().forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(o.transform().up(), {0, 1, 0}));
}

TEST(Transform, FindByPathAndSiblingOrder) {
  World world;
  SceneObject& root = world.CreateObject("root");
  SceneObject& a = world.CreateObject("a", &root);
  world.CreateObject("b", &root);
  SceneObject& deep = world.CreateObject("deep", &a);
  EXPECT_EQ(root.FindChild("a/deep"), &deep);
  EXPECT_EQ(root.FindChild("a/none"), nullptr);
  a.transform().SetAsLastSibling();
  EXPECT_EQ(a.transform().sibling_index(), 1);
  EXPECT_EQ(root.transform().GetChild(0)->object().name(), "b");
}

class Counter : public engine::Component {
 public:
  // Static, so the count can still be read after the component is gone; it is set to zero before
  // the load under test.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentAndKeptObjectsSurvive) {
  World world;
  world.RegisterScene(1, "menu", [](World& w, engine::Scene&) { w.CreateObject("menu thing").AddComponent<Counter>(); });
  world.RegisterScene(2, "match", [](World& w, engine::Scene&) { w.CreateObject("match thing"); });
  world.LoadSceneNow(1);
  SceneObject& keeper = world.CreateObject("keeper");
  keeper.KeepAcrossLoads();
  ASSERT_NE(world.Find("menu thing"), nullptr);

  Counter::destroyed = 0;
  auto load = world.LoadSceneAsync(2);
  load->allow_activation = false;
  world.RunFrames(3);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->done);
  EXPECT_NE(world.Find("menu thing"), nullptr) << "the old scene stays until activation";
  EXPECT_EQ(world.Find("match thing"), nullptr) << "the scene being built is not live";

  load->allow_activation = true;
  // One step is enough to finish: it activates the built scene, destroys the old one and leaves
  // the kept object at the same address.
  world.Step(1.0f / 60);
  EXPECT_TRUE(load->done);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(world.Find("menu thing"), nullptr);
  EXPECT_EQ(Counter::destroyed, 1);
  EXPECT_NE(world.Find("match thing"), nullptr);
  EXPECT_EQ(world.Find("keeper"), &keeper);
  EXPECT_EQ(world.current_scene().index(), 2);

  // No scene was registered under 9, so the load comes back already done and the log names the
  // index.
  engine::Log::Capture capture;
  EXPECT_TRUE(world.LoadSceneAsync(9)->done);
  EXPECT_TRUE(capture.Contains("index 9"));
}

}  // namespace
