#include <functional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;
using engine::SceneObject;

// Moves its object by a fixed velocity every frame, as the scripted ball flights do.
struct Mover : engine::Component {
  glm::vec3 velocity{0.0f};
  void OnFrame() override { transform().Translate(velocity * world().time().delta_time); }
};

struct FastCase {
  const char* name;
  std::function<void(PhysicsTest&, SceneObject& ball, SceneObject& gate)> start;
};

// 40 m/s moves 0.8 m a step, sixteen times the gate's 5 cm thickness: the pass must still be heard, once.
class FastTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastTriggerTest, FortyMetresPerSecondThroughFiveCentimetresIsHeardOnce) {
  SceneObject& ball = Ball("ball", {-10, 1, 0}, false);
  SceneObject& gate = Box("gate", {0, 1, 0}, {0.05f, 2, 2}, true, "Bat");
  GetParam().start(*this, ball, gate);
  Steps(40);
  EXPECT_EQ(Log(ball).Count("enter", "gate"), 1);
  EXPECT_EQ(Log(ball).Count("exit", "gate"), 1);
  ASSERT_EQ(Log(ball).heard.size(), 2u);
  EXPECT_EQ(Log(ball).heard[0].kind, "enter");
  EXPECT_EQ(Log(ball).heard[0].other_tag, "Bat");
  EXPECT_EQ(Log(gate).Count("enter", "ball"), 1);
  EXPECT_EQ(Log(gate).Count("exit", "ball"), 1);
  EXPECT_EQ(Log(gate).heard[0].other_tag, "Ball");
}

INSTANTIATE_TEST_SUITE_P(
    Motion, FastTriggerTest,
    ::testing::Values(
        FastCase{"ball_under_physics", [](PhysicsTest&, SceneObject& ball, SceneObject&) {
                   ball.GetComponent<RigidBody>()->set_velocity({40, 0, 0});
                 }},
        FastCase{"ball_moved_by_code", [](PhysicsTest&, SceneObject& ball, SceneObject&) {
                   ball.AddComponent<Mover>().velocity = {40, 0, 0};
                 }},
        FastCase{"gate_swept_past_a_resting_ball", [](PhysicsTest&, SceneObject& ball, SceneObject& gate) {
                   ball.transform().set_position({0, 1, 0});
                   gate.transform().set_position({-10, 1, 0});
                   gate.AddComponent<Mover>().velocity = {40, 0, 0};
                 }}),
    [](const ::testing::TestParamInfo<FastCase>& info) { return std::string(info.param.name); });

// Layers that do not meet never hear of each other, either way round; the others are untouched.
TEST_F(PhysicsTest, CollidersOnLayersThatDoNotMeetPassThroughUnheard) {
  constexpr int kBalls = 8;
  constexpr int kBallsOnly = 9;
  for (int layer = 0; layer < SceneObject::kLayers; ++layer) physics().SetLayersCollide(kBallsOnly, layer, layer == kBalls);
  EXPECT_FALSE(physics().LayersCollide(0, kBallsOnly));
  EXPECT_TRUE(physics().LayersCollide(kBalls, kBallsOnly));
  SceneObject& gate = Box("gate", {0, 1, 0}, {0.05f, 2, 4}, true);
  gate.set_layer(kBallsOnly);
  SceneObject& ball = Ball("ball", {-10, 1, -1}, false);
  ball.set_layer(kBalls);
  SceneObject& player = Ball("player", {-10, 1, 1}, false);
  ball.GetComponent<RigidBody>()->set_velocity({40, 0, 0});
  player.GetComponent<RigidBody>()->set_velocity({40, 0, 0});
  Steps(40);
  EXPECT_EQ(Log(gate).Count("enter", "ball"), 1);
  EXPECT_EQ(Log(gate).Count("enter", "player"), 0);
  EXPECT_EQ(Log(player).heard.size(), 0u);

  player.set_layer(SceneObject::kLayers);  // refused: it stays where it was
  EXPECT_EQ(player.layer(), 0);
}

// A trigger on a child of a kinematic body (a bat in a hand) tells the body's object as well.
TEST_F(PhysicsTest, TriggerOnChildOfBodyAlsoTellsTheBody) {
  SceneObject& ball = Ball("ball", {0, 1, 0}, false);
  SceneObject& batsman = Make("batsman", {-10, 1, 0});
  batsman.AddComponent<RigidBody>().set_kinematic(true);
  batsman.AddComponent<ContactLog>();
  batsman.AddComponent<Mover>().velocity = {40, 0, 0};
  SceneObject& bat = Make("bat", {0.5f, 0, 0}, "Bat", &batsman);
  auto& blade = bat.AddComponent<engine::BoxCollider>();
  blade.set_size({0.05f, 0.8f, 0.1f});
  blade.set_trigger(true);
  bat.AddComponent<ContactLog>();
  Steps(40);
  EXPECT_EQ(Log(ball).Count("enter", "bat"), 1);
  EXPECT_EQ(Log(ball).Count("exit", "bat"), 1);
  EXPECT_EQ(Log(bat).Count("enter", "ball"), 1);
  EXPECT_EQ(Log(batsman).Count("enter", "ball"), 1);
  EXPECT_EQ(Log(batsman).Count("exit", "ball"), 1);
  EXPECT_EQ(blade.attached_rigidbody(), batsman.GetComponent<RigidBody>());
  // The kinematic body followed its transform and nothing pushed the ball.
  EXPECT_EQ(ball.transform().position(), glm::vec3(0, 1, 0));
}

// A body moved by code that stops inside a trigger enters once and stays; moved through a thin solid (the
// stumps) with continuous collision on, the crossing is reported as a collision.
TEST_F(PhysicsTest, BodyMovedByCodeReportsWhatItMeets) {
  SceneObject& zone = Box("keeper_zone", {5, 1, 0}, {1, 1, 1}, true, "Keeper");
  SceneObject& stump = Box("stump", {2, 1, 0}, {0.035f, 1, 0.035f}, false, "Wicket");
  SceneObject& ball = Ball("ball", {0, 1, 0}, false);
  auto& mover = ball.AddComponent<Mover>();
  mover.velocity = {25, 0, 0};
  world.RunUntil([&] { return ball.transform().position().x >= 5; }, 2.0f, 1.0f / 60);
  mover.velocity = glm::vec3(0.0f);
  Steps(30);
  EXPECT_EQ(Log(ball).Count("enter", "keeper_zone"), 1);
  EXPECT_EQ(Log(ball).Count("exit", "keeper_zone"), 0);
  EXPECT_EQ(Log(zone).Count("enter", "ball"), 1);
  EXPECT_EQ(Log(ball).Count("hit", "stump"), 1);
  EXPECT_EQ(Log(stump).Count("hit", "ball"), 1);
  ASSERT_FALSE(Log(ball).hits.empty());
  EXPECT_EQ(Log(ball).hits[0].other->object().tag(), "Wicket");
  EXPECT_GT(Log(ball).hits[0].relative_velocity.x, 20.0f);  // the speed of the scripted move
}

// A resting trigger is pushed to the physics again only once something it hangs from moves: moving the
// trigger, its parent or its grandparent, or hanging it under another object, must each carry it over the
// ball it had rested beside.
struct HangCase {
  const char* name;
  std::function<void(SceneObject& zone, SceneObject& holder, SceneObject& root, SceneObject& elsewhere)> move;
};

class MovedTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<HangCase> {};

TEST_P(MovedTriggerTest, ATriggerFollowsWhatItHangsFrom) {
  SceneObject& root = Make("root", {0, 0, 0});
  SceneObject& holder = Make("holder", {0, 0, 0}, "Untagged", &root);
  SceneObject& zone = Make("zone", {0, 1, 0}, "Untagged", &holder);
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.set_size({1, 1, 1});
  box.set_trigger(true);
  zone.AddComponent<ContactLog>();
  SceneObject& elsewhere = Make("elsewhere", {6, 0, 0});
  SceneObject& ball = Ball("ball", {6, 1, 0}, false);
  Steps(10);
  ASSERT_EQ(Log(ball).Count("enter", "zone"), 0);
  GetParam().move(zone, holder, root, elsewhere);
  Steps(3);
  EXPECT_EQ(Log(ball).Count("enter", "zone"), 1);
  EXPECT_EQ(Log(zone).Count("enter", "ball"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedTriggerTest,
    ::testing::Values(
        HangCase{"Itself", [](SceneObject& zone, SceneObject&, SceneObject&, SceneObject&) {
                   zone.transform().set_local_position({6, 1, 0});
                 }},
        HangCase{"ItsParent", [](SceneObject&, SceneObject& holder, SceneObject&, SceneObject&) {
                   holder.transform().set_local_position({6, 0, 0});
                 }},
        HangCase{"ItsGrandparent", [](SceneObject&, SceneObject&, SceneObject& root, SceneObject&) {
                   root.transform().set_position({6, 0, 0});
                 }},
        HangCase{"ItsParentTurning", [](SceneObject&, SceneObject& holder, SceneObject&, SceneObject&) {
                   // Moved alone it would hang a metre above the ball; the half turn swings it down onto it.
                   holder.transform().set_position({6, 2, 0});
                   holder.transform().set_local_rotation(engine::Transform::EulerToQuat({0, 0, 180}));
                 }},
        HangCase{"HungElsewhere", [](SceneObject& zone, SceneObject&, SceneObject&, SceneObject& elsewhere) {
                   zone.transform().SetParent(&elsewhere.transform(), false);
                 }}),
    [](const ::testing::TestParamInfo<HangCase>& info) { return std::string(info.param.name); });

struct LeaveCase {
  const char* name;
  std::function<void(SceneObject& ball, SceneObject& zone)> leave;
  bool ball_hears;  // the side that left by moving hears its exit; the side that switched off does not
  bool zone_hears;
};

class LeaveTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTriggerTest, EnterAndExitAreReportedExactlyOnce) {
  SceneObject& zone = Box("zone", {0, 1, 0}, {2, 2, 2}, true, "Boundry");
  SceneObject& ball = Ball("ball", {0, 1, 0}, false);
  Steps(30);  // sitting inside says nothing more
  ASSERT_EQ(Log(ball).Count("enter", "zone"), 1);
  ASSERT_EQ(Log(zone).Count("enter", "ball"), 1);
  const std::shared_ptr<Record> ball_log = Log(ball).record;
  const std::shared_ptr<Record> zone_log = Log(zone).record;
  GetParam().leave(ball, zone);
  Steps(30);
  EXPECT_EQ(ball_log->Count("exit"), GetParam().ball_hears ? 1 : 0);
  EXPECT_EQ(zone_log->Count("exit"), GetParam().zone_hears ? 1 : 0);
  EXPECT_EQ(ball_log->Count("enter"), 1);
  EXPECT_EQ(zone_log->Count("enter"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTriggerTest,
    ::testing::Values(
        LeaveCase{"moves_out", [](SceneObject& b, SceneObject&) { b.transform().set_position({10, 1, 0}); }, true,
                  true},
        LeaveCase{"ball_collider_off",
                  [](SceneObject& b, SceneObject&) { b.GetComponent<engine::SphereCollider>()->set_enabled(false); },
                  false, true},
        LeaveCase{"ball_deactivated", [](SceneObject& b, SceneObject&) { b.SetActive(false); }, false, true},
        LeaveCase{"ball_destroyed", [](SceneObject& b, SceneObject&) { b.Destroy(); }, false, true},
        LeaveCase{"zone_collider_off",
                  [](SceneObject&, SceneObject& z) { z.GetComponent<engine::BoxCollider>()->set_enabled(false); },
                  true, false},
        LeaveCase{"ball_body_off",  // the collider stays, now static: static meets no static trigger
                  [](SceneObject& b, SceneObject&) { b.GetComponent<RigidBody>()->set_enabled(false); }, true,
                  true}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The keeper opens his gloves (enables his volume) with the ball already inside: that is an enter. Switching
// off and on inside gives a fresh enter each time, and no exit to the side that switched.
TEST_F(PhysicsTest, ColliderSwitchedOnInsideATriggerEnters) {
  SceneObject& gloves = Box("gloves", {0, 1, 0}, {1, 1, 1}, true, "Keeper");
  auto& volume = *gloves.GetComponent<engine::BoxCollider>();
  volume.set_enabled(false);
  SceneObject& ball = Ball("ball", {0, 1, 0}, false);
  Steps(5);
  EXPECT_EQ(Log(ball).heard.size(), 0u);
  volume.set_enabled(true);
  Steps(2);
  EXPECT_EQ(Log(ball).Count("enter", "gloves"), 1);
  volume.set_enabled(false);
  EXPECT_EQ(Log(ball).Count("exit", "gloves"), 1);  // at once, while the switch happens
  EXPECT_EQ(Log(gloves).Count("exit"), 0);
  volume.set_enabled(true);
  Steps(2);
  EXPECT_EQ(Log(ball).Count("enter", "gloves"), 2);
  EXPECT_EQ(Log(gloves).Count("enter", "ball"), 2);
}

// A handler that switches colliders off in the middle of the contact calls is safe, and nothing is reported
// about a collider after it left.
TEST_F(PhysicsTest, HandlersMaySwitchCollidersOffWhileContactsAreDelivered) {
  struct SwitchOff : engine::Component {
    std::vector<engine::Collider*> targets;
    void OnTriggerEnter(engine::Collider&) override {
      for (engine::Collider* c : targets) c->set_enabled(false);
    }
  };
  SceneObject& a = Box("a", {0, 1, 0}, {1, 1, 1}, true);
  SceneObject& b = Box("b", {0, 1, 0}, {1, 1, 1}, true);
  SceneObject& ball = Ball("ball", {0, 1, 0}, false);
  auto& off = ball.AddComponent<SwitchOff>();
  off.targets = {a.GetComponent<engine::BoxCollider>(), b.GetComponent<engine::BoxCollider>(),
                 ball.GetComponent<engine::SphereCollider>()};
  Steps(3);
  EXPECT_EQ(Log(ball).Count("enter"), 1);  // the first enter switched everything off
  EXPECT_EQ(Log(a).Count("enter") + Log(b).Count("enter"), 1);
  EXPECT_EQ(physics().collider_count(), 0u);
}

}  // namespace
}  // namespace physics_test
