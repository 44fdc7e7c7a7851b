#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/plane_collider.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;

// The headers and the linked Bullet libraries must agree on the scalar type; a mismatch shows up as
// nonsense motion long before anything else.
TEST_F(PhysicsTest, BodyFallsUnderGravityAsIntegrated) {
  static_assert(sizeof(btScalar) == sizeof(float), "the 'bullet' package is the single-precision build");
  engine::SceneObject& ball = Ball("ball", {0, 100, 0});
  Steps(50);
  // Semi-implicit Euler: v += g dt, then x += v dt, 50 times.
  const float expected = 100.0f - engine::PhysicsWorld::kGravity * kStep * kStep * 50 * 51 / 2;
  EXPECT_NEAR(ball.transform().position().y, expected, 1e-3f);
  EXPECT_NEAR(Body(ball).velocity().y, -engine::PhysicsWorld::kGravity * 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(ball.transform().position().x, 0.0f);
}

TEST_F(PhysicsTest, DroppedBallBouncesAndComesToRest) {
  engine::SceneObject& ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20}, false, "Ground");
  ground.GetComponent<engine::BoxCollider>()->set_material({0.6f, 0.6f});
  engine::SceneObject& ball = Ball("ball", {0, 2, 0});
  ball.GetComponent<engine::SphereCollider>()->set_material({0.6f, 0.6f});

  float peak_after_bounce = 0;
  bool bounced = false;
  for (int i = 0; i < 500; ++i) {
    Steps(1);
    if (!Log(ball).hits.empty()) bounced = true;
    if (bounced) peak_after_bounce = std::max(peak_after_bounce, ball.transform().position().y);
  }
  ASSERT_FALSE(Log(ball).hits.empty());
  EXPECT_GT(Log(ball).Count("hit", "ground"), 1);  // several bounces, each its own collision
  EXPECT_GT(peak_after_bounce, 0.3f);
  const engine::Collision& first = Log(ball).hits.front();
  EXPECT_EQ(first.other->object().tag(), "Ground");
  EXPECT_NEAR(first.normal.y, 1.0f, 1e-3f);
  EXPECT_LT(first.relative_velocity.y, -5.0f);  // about 6.3 m/s after a 2 m drop
  // The ground hears the same contacts, mirrored.
  ASSERT_FALSE(Log(ground).hits.empty());
  EXPECT_EQ(Log(ground).hits.front().other->object().tag(), "Ball");
  EXPECT_NEAR(Log(ground).hits.front().normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(Log(ground).hits.front().other_body, &Body(ball));
  // At rest on the surface.
  EXPECT_LT(glm::length(Body(ball).velocity()), 0.01f);
  EXPECT_NEAR(ball.transform().position().y, 0.036f, 0.005f);
}

TEST_F(PhysicsTest, TimeScaleZeroHaltsPhysics) {
  engine::SceneObject& ball = Ball("ball", {0, 50, 0});
  Steps(10);
  const glm::vec3 where = ball.transform().position();
  const glm::vec3 speed = Body(ball).velocity();
  const auto steps = physics().step_count();
  world.set_time_scale(0);
  world.RunFrames(60, 1.0f / 60);
  EXPECT_EQ(ball.transform().position(), where);
  EXPECT_EQ(Body(ball).velocity(), speed);
  EXPECT_EQ(physics().step_count(), steps);
  world.set_time_scale(1);
  Steps(5);
  EXPECT_LT(ball.transform().position().y, where.y);
}

// Held in a hand that moves and turns, the ball stays exactly where its parent puts it, whether it is frozen
// as a kinematic body or held the way fielders do (gravity off, velocity zero); put back, it stays put.
TEST_F(PhysicsTest, BodyHeldUnderMovingParentDoesNotDriftAndIsPlacedBack) {
  for (const bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "gravity off");
    engine::SceneObject& hand = Make("hand", {0, 1, 0});
    engine::SceneObject& ball = Ball("ball", {3, 1, 0});
    Steps(1);
    RigidBody& rb = Body(ball);
    if (kinematic) rb.set_kinematic(true);
    rb.set_use_gravity(false);
    rb.set_velocity(glm::vec3(0.0f));
    ball.transform().SetParent(&hand.transform(), false);
    ball.transform().set_local_position({0.1f, 0.2f, 0.0f});
    ball.transform().set_local_rotation(glm::quat(1, 0, 0, 0));
    for (int i = 0; i < 300; ++i) {
      const float t = static_cast<float>(i) * kStep;
      hand.transform().set_position({2.0f * std::cos(t * 3), 1.0f + 0.5f * std::sin(t * 5), 2.0f * std::sin(t * 3)});
      hand.transform().set_euler_angles({0, t * 200, t * 90});
      Steps(1);
      ASSERT_EQ(ball.transform().local_position(), glm::vec3(0.1f, 0.2f, 0.0f)) << "step " << i;
      ASSERT_EQ(ball.transform().local_rotation(), glm::quat(1, 0, 0, 0)) << "step " << i;
    }
    ball.transform().SetParent(nullptr, true);
    if (kinematic) rb.set_kinematic(false);
    rb.set_velocity(glm::vec3(0.0f));
    ball.transform().set_position({5, 1, 0});
    Steps(100);
    EXPECT_EQ(ball.transform().position(), glm::vec3(5, 1, 0));
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    rb.set_use_gravity(true);
    Steps(10);
    EXPECT_LT(ball.transform().position().y, 0.9f);
    hand.Destroy();
    ball.Destroy();
    Steps(1);
  }
}

// Components are cloned from templates; a copy carries the designer values and a Bullet body of its own.
TEST_F(PhysicsTest, ClonedBodyIsIndependentOfItsTemplate) {
  engine::SceneObject& original = Ball("ball", {0, 10, 0});
  Body(original).set_drag(0.25f);
  Steps(1);
  engine::SceneObject& copy = original.Clone();
  copy.transform().set_position({5, 10, 0});
  Steps(1);
  RigidBody& rb = Body(copy);
  ASSERT_TRUE(rb.in_world());
  EXPECT_FLOAT_EQ(rb.mass(), 0.16f);
  EXPECT_FLOAT_EQ(rb.drag(), 0.25f);
  EXPECT_EQ(copy.GetComponent<engine::SphereCollider>()->attached_rigidbody(), &rb);
  EXPECT_EQ(physics().body_count(), 2u);
  rb.AddForce({0, 30, 0}, RigidBody::ForceMode::kVelocityChange);
  Steps(1);
  EXPECT_GT(rb.velocity().y, 20.0f);
  EXPECT_LT(Body(original).velocity().y, 0.0f);
  original.Destroy();
  Steps(1);
  EXPECT_EQ(physics().body_count(), 1u);
  EXPECT_TRUE(rb.in_world());
}

// An impulse given to a body created this frame (before the world has taken it in) is not lost.
TEST_F(PhysicsTest, ImpulseOnFreshBodyIsKept) {
  engine::SceneObject& ball = Ball("ball", {0, 10, 0}, false);
  Body(ball).AddForce({1.6f, 0, 0}, RigidBody::ForceMode::kImpulse);  // 10 m/s for 0.16 kg
  Steps(50);
  EXPECT_NEAR(ball.transform().position().x, 10.0f, 0.05f);
}

// Colliders on children of a body move with it; a collider with no body above it is static.
TEST_F(PhysicsTest, ChildCollidersFormTheBodyAndReportToBothObjects) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20}, false, "Ground");
  engine::SceneObject& body = Make("crate", {0, 1, 0});
  body.AddComponent<RigidBody>();
  body.AddComponent<ContactLog>();
  engine::SceneObject& part = Make("crate_part", {0.5f, -0.25f, 0}, "Untagged", &body);
  part.AddComponent<engine::BoxCollider>().set_size({0.5f, 0.5f, 0.5f});
  part.AddComponent<ContactLog>();
  Steps(60);
  EXPECT_EQ(part.GetComponent<engine::BoxCollider>()->attached_rigidbody(), &Body(body));
  EXPECT_GE(Log(part).Count("hit", "ground"), 1);
  EXPECT_EQ(Log(body).Count("hit", "ground"), Log(part).Count("hit", "ground"));
  EXPECT_LT(body.transform().position().y, 0.6f);
  // Without its body the part stays where it is.
  body.GetComponent<RigidBody>()->set_enabled(false);
  const glm::vec3 where = part.transform().position();
  Steps(20);
  EXPECT_EQ(part.GetComponent<engine::BoxCollider>()->attached_rigidbody(), nullptr);
  EXPECT_EQ(part.transform().position(), where);
}

TEST_F(PhysicsTest, RaycastFindsNearestColliderAndItsBody) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 20}, false, "Ground");
  Box("zone", {0, 8, 0}, {2, 1, 2}, true);
  engine::SceneObject& crate = Make("crate", {0, 4, 0});
  crate.AddComponent<RigidBody>().set_kinematic(true);
  engine::SceneObject& part = Make("lid", {0, 0.5f, 0}, "Untagged", &crate);
  part.AddComponent<engine::BoxCollider>().set_size({1, 0.2f, 1});
  Steps(1);

  auto hit = physics().Raycast({0, 10, 0}, {0, -2, 0}, 50);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &part);
  EXPECT_EQ(hit->body, crate.GetComponent<RigidBody>());
  EXPECT_NEAR(hit->distance, 10 - 4.6f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

  auto past = physics().Raycast({0, 10, 0}, {0, -1, 0}, 50, engine::QueryTriggers::kIgnore, &Body(crate));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->collider->object().name(), "ground");
  EXPECT_NEAR(past->distance, 10.0f, 1e-3f);

  auto trigger = physics().Raycast({0, 10, 0}, {0, -1, 0}, 50, engine::QueryTriggers::kCollide);
  ASSERT_TRUE(trigger);
  EXPECT_EQ(trigger->collider->object().name(), "zone");

  auto sphere = physics().SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, 50, engine::QueryTriggers::kIgnore, &Body(crate));
  ASSERT_TRUE(sphere);
  EXPECT_NEAR(sphere->distance, 9.5f, 1e-2f);
  EXPECT_FALSE(physics().Raycast({0, 10, 0}, {0, 1, 0}, 50));
  EXPECT_FALSE(physics().Raycast({0, 10, 0}, {0, 0, 0}, 50));
}

TEST_F(PhysicsTest, BadValuesAreRefusedWithTheObjectNamed) {
  engine::Log::Capture log;
  engine::SceneObject& o = Make("stand");
  auto& sphere = o.AddComponent<engine::SphereCollider>();
  sphere.set_radius(-1);
  EXPECT_FLOAT_EQ(sphere.radius(), 0.5f);
  auto& rb = o.AddComponent<RigidBody>();
  rb.set_mass(0);
  EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
  auto& capsule = o.AddComponent<engine::CapsuleCollider>();
  capsule.set_height(std::nanf(""));
  EXPECT_FLOAT_EQ(capsule.height(), 2.0f);

  auto broken = std::make_shared<engine::TriangleMesh>();
  broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  broken->indices = {0, 1, 3};
  auto& mesh = o.AddComponent<engine::MeshCollider>();
  EXPECT_FALSE(mesh.set_mesh(broken));
  EXPECT_EQ(mesh.mesh(), nullptr);
  EXPECT_TRUE(log.Contains("'stand'"));
  EXPECT_TRUE(log.Contains("index 2 is 3"));

  // A valid mesh on a body cannot move with it: left out, said so, nothing else lost.
  broken->indices = {0, 1, 2};
  EXPECT_TRUE(mesh.set_mesh(broken));
  Steps(1);
  EXPECT_TRUE(log.Contains("static only"));
  EXPECT_EQ(sphere.attached_rigidbody(), &rb);
}

TEST_F(PhysicsTest, StaticMeshAndPlaneHoldBodiesUp) {
  auto quad = std::make_shared<engine::TriangleMesh>();
  quad->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  quad->indices = {0, 2, 1, 0, 3, 2};
  Make("pitch", {0, 1, 0}, "Pitch").AddComponent<engine::MeshCollider>().set_mesh(quad);
  Make("floor", {20, 0, 0}, "Ground").AddComponent<engine::PlaneCollider>();
  engine::SceneObject& on_mesh = Ball("on_mesh", {0, 3, 0});
  engine::SceneObject& on_plane = Ball("on_plane", {20, 3, 0});
  Steps(150);
  EXPECT_NEAR(on_mesh.transform().position().y, 1.036f, 0.01f);
  EXPECT_NEAR(on_plane.transform().position().y, 0.036f, 0.01f);
  EXPECT_EQ(Log(on_mesh).Count("hit", "pitch"), 1);
  EXPECT_EQ(Log(on_plane).Count("hit", "floor"), 1);
}

}  // namespace
// A light crosspiece resting on two posts (the bails on their stumps) must come to rest, and stay at rest while
// other bodies come and go: an awake set of pieces costs the solver every step of a whole match.
TEST_F(PhysicsTest, RestingPiecesFallAsleepAndStayAsleepWhenABodyComesAndGoes) {
  Box("Ground", {0, -0.1f, 0}, {4, 0.2f, 4}, false);
  std::vector<engine::SceneObject*> pieces;
  const auto piece = [&](const std::string& name, glm::vec3 at, glm::vec3 size, float mass) {
    engine::SceneObject& o = Make(name, at);
    o.AddComponent<engine::RigidBody>().set_mass(mass);
    o.AddComponent<engine::BoxCollider>().set_size(size);
    pieces.push_back(&o);
  };
  piece("Post0", {0, 0.355f, -0.05f}, {0.038f, 0.71f, 0.038f}, 0.6f);
  piece("Post1", {0, 0.355f, 0.05f}, {0.038f, 0.71f, 0.038f}, 0.6f);
  piece("Bail", {0, 0.72f, 0}, {0.02f, 0.02f, 0.12f}, 0.05f);
  Steps(900);  // a thin post on a box trembles a while before it settles
  for (engine::SceneObject* p : pieces) EXPECT_TRUE(Body(*p).IsSleeping()) << p->name() << " still awake";

  engine::SceneObject& ball = Ball("Ball", {1.5f, 1.0f, 1.5f});
  Steps(5);
  ball.Destroy();
  Steps(2);
  for (engine::SceneObject* p : pieces) EXPECT_TRUE(Body(*p).IsSleeping()) << p->name() << " woken by a stranger";
}

// A body the physics moves remembers where it was a step before, so it can be drawn between its last two
// steps at the share of a step the frame is past the last one; a move by code forgets it.
TEST_F(PhysicsTest, ABodyMovedByAStepKnowsWhereItWasTheStepBefore) {
  engine::SceneObject& ball = Ball("ball", {0, 10, 0});
  Steps(5);
  const engine::Transform& t = ball.transform();
  ASSERT_TRUE(t.has_step_before());
  const float y = t.position().y;
  const float before = t.step_before_position().y;
  EXPECT_GT(before, y) << "it was higher a step ago";
  world.Step(0.03f);  // one fixed step and half of the next
  EXPECT_NEAR(world.step_fraction(), 0.5f, 1e-3f);
  EXPECT_NEAR(t.step_before_position().y, y, 1e-6f);

  ball.transform().set_position({0, 10, 0});
  EXPECT_FALSE(t.has_step_before()) << "moved by code: nothing to draw between";
}

}  // namespace physics_test
