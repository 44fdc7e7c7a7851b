// One physics step of a busy field: 30 bodies (15 small balls with continuous collision, 15 crates) flying
// through 40 trigger volumes over a ground, stepped through our layer (transform sync, contact tracking,
// swept trigger tests, delivery to components) and the same scene stepped through Bullet alone, configured as
// our layer configures it. The scene is thrown up again every 150 steps, identically in both, so both time the
// same motion. Target: our step at most 1.3 × the Bullet step.
//
// BM_PhysicsStepRatio steps the two scenes in turn, timing each step, so a busy machine or a changing clock
// speed slows both alike; its counters are the figures to read.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kBodies = 30;
constexpr int kTriggers = 40;
// 150 steps of 0.02 s give each throw 3 seconds of motion before the next.
constexpr int kCycle = 150;

struct Throw {
  glm::vec3 position;
  glm::vec3 velocity;
};

// The same bodies and triggers for both worlds, from a fixed little generator.
struct Layout {
  std::vector<Throw> bodies;
  std::vector<glm::vec3> triggers;
  // Every draw advances the same state, and braced lists are evaluated left to right, so position
  // comes before velocity and x before y before z. The triggers draw after the bodies, so a change
  // to kBodies moves all the triggers too.
  Layout() {
    std::uint32_t s = 12345;
    auto next = [&s](float lo, float hi) {
      // The state wraps at 32 bits by unsigned arithmetic. Its upper 24 bits, which a float holds
      // exactly, become a fraction from 0 up to just under 1: with next(-8, 8), a shifted value of
      // 2^23 is one half and gives -8 + 16 * 0.5 = 0.
      s = s * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kBodies; ++i) {
      bodies.push_back({{next(-8, 8), next(1, 6), next(-8, 8)}, {next(-12, 12), next(2, 10), next(-12, 12)}});
    }
    for (int i = 0; i < kTriggers; ++i) triggers.push_back({next(-9, 9), next(0.5f, 3), next(-9, 9)});
  }
};
// Built on the first call and shared from then on, so both scenes start and restart from the same
// numbers.
const Layout& TheLayout() {
  static const Layout layout;
  return layout;
}

bool IsBall(int i) { return i % 2 == 0; }

// ---- through our layer ---------------------------------------------------------------------------------

struct Counter : engine::Component {
  // Sits on every trigger and body, so the cost of calling these hooks is part of our step. The
  // Bullet scene has no counterpart to it.
  int contacts = 0;
  void OnTriggerEnter(engine::Collider&) override { ++contacts; }
  void OnTriggerExit(engine::Collider&) override { ++contacts; }
  void OnCollision(const engine::Collision&) override { ++contacts; }
};

class OurScene {
 public:
  OurScene() {
    const Layout& layout = TheLayout();
    engine::SceneObject& ground = world_.CreateObject("ground");
    ground.set_tag("Ground");
    // The ground is 1 thick and centred at -0.5, which puts its top face at y = 0. Sizes here are
    // full edge lengths, while Bullet's boxes below take half of each: 40, 1, 40 here is 20, 0.5,
    // 20 there.
    ground.transform().set_position({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().set_size({40, 1, 40});
    for (const glm::vec3& p : layout.triggers) {
      engine::SceneObject& t = world_.CreateObject("trigger");
      t.transform().set_position(p);
      auto& box = t.AddComponent<engine::BoxCollider>();
      box.set_size({1, 1, 1});
      box.set_trigger(true);
      t.AddComponent<Counter>();
    }
    for (int i = 0; i < kBodies; ++i) {
      engine::SceneObject& b = world_.CreateObject(IsBall(i) ? "ball" : "crate");
      b.transform().set_position(layout.bodies[i].position);
      auto& rb = b.AddComponent<engine::RigidBody>();
      if (IsBall(i)) {
        rb.set_mass(0.16f);
        b.AddComponent<engine::SphereCollider>().set_radius(0.1f);
      } else {
        b.AddComponent<engine::BoxCollider>().set_size({0.3f, 0.3f, 0.3f});
      }
      rb.set_velocity(layout.bodies[i].velocity);
      b.AddComponent<Counter>();
      bodies_.push_back(&rb);
    }
    // World::Step is never called on this world, so the new objects are flushed by hand before
    // physics is stepped directly.
    world_.FlushCreated();
    physics_ = &world_.GetSystem<engine::PhysicsWorld>();
  }

  void Step() {
    // The count goes up before the test, so the constructor's throw lasts 149 steps and the 150th
    // call throws again before it steps. RawScene::Step keeps the same order; if only one changed,
    // the scenes would drift out of phase and time different motion.
    if (++step_ % kCycle == 0) {
      const Layout& layout = TheLayout();
      for (int i = 0; i < kBodies; ++i) {
        // glm takes w first, so this quaternion is no rotation. Spin is cleared below as well, or
        // a crate would carry it over from the last throw.
        bodies_[i]->transform().SetPositionAndRotation(layout.bodies[i].position, glm::quat(1, 0, 0, 0));
        bodies_[i]->set_velocity(layout.bodies[i].velocity);
        bodies_[i]->set_angular_velocity(glm::vec3(0.0f));
      }
    }
    physics_->OnFixedStep(kStep);
  }

 private:
  engine::World world_;
  engine::PhysicsWorld* physics_ = nullptr;
  // Not owned: the components belong to objects in world_, and this scene destroys none of them
  // while it runs.
  std::vector<engine::RigidBody*> bodies_;
  int step_ = 0;
};

// ---- Bullet alone --------------------------------------------------------------------------------------

// Our layer turns Bullet's predictive contacts off (they spoil bounces); so does this world.
class RawWorld : public btSoftRigidDynamicsWorld {
 public:
  using btSoftRigidDynamicsWorld::btSoftRigidDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

class RawScene {
 public:
  RawScene()
      : dispatcher_(&config_),
        world_(&dispatcher_, &broadphase_, &solver_, &config_),
        ground_shape_(btVector3(20, 0.5f, 20)),
        trigger_shape_(btVector3(0.5f, 0.5f, 0.5f)),
        ball_shape_(0.1f),
        crate_shape_(btVector3(0.15f, 0.15f, 0.15f)) {
    const Layout& layout = TheLayout();
    world_.setGravity(btVector3(0, -9.81f, 0));
    // With this off, Bullet refreshes bounding boxes only for active objects, so sleeping bodies
    // cost less.
    world_.setForceUpdateAllAabbs(false);
    ground_.setCollisionShape(&ground_shape_);
    ground_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    // The last two arguments are the object's group and the groups it accepts; a pair is tested
    // only if each accepts the other. Ground is 1, bodies 2, triggers 8. Body and trigger meet, as
    // 2 is in the trigger's mask and 8 in the body's, while trigger pairs and trigger with ground
    // are dropped early. Nothing in this scene is in group 4 or 16.
    world_.addCollisionObject(&ground_, 1, 2 | 16);
    for (const glm::vec3& p : layout.triggers) {
      auto t = std::make_unique<btCollisionObject>();
      t->setCollisionShape(&trigger_shape_);
      // Without contact response, overlaps are still found but push nothing, so bodies fly
      // through.
      t->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      t->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      world_.addCollisionObject(t.get(), 8, 2 | 4 | 16);
      triggers_.push_back(std::move(t));
    }
    // Bullet takes a box's margin out of its inner dimensions, so the crate stays 0.3 across.
    crate_shape_.setMargin(0.03f);
    for (int i = 0; i < kBodies; ++i) {
      btCollisionShape* shape = IsBall(i) ? static_cast<btCollisionShape*>(&ball_shape_) : &crate_shape_;
      const btScalar mass = IsBall(i) ? 0.16f : 1.0f;
      btVector3 inertia;
      // Needed for spin: Bullet treats zero inertia as a body that cannot be turned. The motion
      // state is null, so Throw sets each body's place directly.
      shape->calculateLocalInertia(mass, inertia);
      auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
      b->setDamping(0, 0.05f);
      b->setFriction(0.6f);
      b->setSleepingThresholds(0.05f, 0.1f);
      if (IsBall(i)) {
        // The swept test starts once a ball moves more than 0.1 in one step, which at 0.02 s means
        // faster than 5 units a second. The swept sphere is a little smaller than the ball's own
        // radius of 0.1.
        b->setCcdMotionThreshold(0.1f);
        b->setCcdSweptSphereRadius(0.08f);
      }
      world_.addRigidBody(b.get(), 2, 1 | 2 | 4 | 8 | 16);
      bodies_.push_back(std::move(b));
    }
    Throw();
  }
  // The objects are declared after world_ and so are destroyed before it. They must leave it
  // first, or its destructor would walk pointers to freed objects.
  ~RawScene() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& t : triggers_) world_.removeCollisionObject(t.get());
    world_.removeCollisionObject(&ground_);
  }

  void Step() {
    if (++step_ % kCycle == 0) Throw();
    // Zero substeps makes Bullet take exactly one step of the given length, with no accumulated
    // remainder that could make a call do no step or interpolate.
    world_.stepSimulation(kStep, 0, kStep);
  }

 private:
  void Throw() {
    const Layout& layout = TheLayout();
    for (int i = 0; i < kBodies; ++i) {
      const auto& t = layout.bodies[i];
      bodies_[i]->setCenterOfMassTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(t.position.x, t.position.y, t.position.z)));
      bodies_[i]->setLinearVelocity(btVector3(t.velocity.x, t.velocity.y, t.velocity.z));
      bodies_[i]->setAngularVelocity(btVector3(0, 0, 0));
      // A body that came to rest may be asleep, and setting its velocity does not wake it; without
      // this it would not take part in the new throw.
      bodies_[i]->activate(true);
    }
  }

  // The order matters: the world keeps pointers to the configuration, dispatcher, broadphase and
  // solver, so they are built before it and destroyed after it.
  btSoftBodyRigidBodyCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  RawWorld world_;
  btBoxShape ground_shape_;
  btBoxShape trigger_shape_;
  btSphereShape ball_shape_;
  btBoxShape crate_shape_;
  btCollisionObject ground_;
  std::vector<std::unique_ptr<btCollisionObject>> triggers_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  int step_ = 0;
};

void SceneCounters(benchmark::State& state) {
  state.counters["bodies"] = kBodies;
  state.counters["triggers"] = kTriggers;
}

void BM_PhysicsStepOurLayer(benchmark::State& state) {
  OurScene scene;
  for (auto _ : state) scene.Step();
  SceneCounters(state);
}
BENCHMARK(BM_PhysicsStepOurLayer)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepRawBullet(benchmark::State& state) {
  RawScene scene;
  for (auto _ : state) scene.Step();
  SceneCounters(state);
}
BENCHMARK(BM_PhysicsStepRawBullet)->Unit(benchmark::kMicrosecond);

// Both scenes stepped in turn; the reported time is the pair's.
void BM_PhysicsStepRatio(benchmark::State& state) {
  OurScene ours;
  RawScene raw;
  using Clock = std::chrono::steady_clock;
  double ours_s = 0, raw_s = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours.Step();
    // One reading ends our step and starts Bullet's, so nothing between the two goes uncounted.
    const auto t1 = Clock::now();
    raw.Step();
    const auto t2 = Clock::now();
    ours_s += std::chrono::duration<double>(t1 - t0).count();
    raw_s += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  // Seconds in total become microseconds per step: 0.5 s over 10,000 iterations is 50. The ratio
  // below divides the totals, so a slow step counts by its length, unlike in a mean of per-step
  // ratios.
  state.counters["ours_us"] = ours_s / n * 1e6;
  state.counters["raw_us"] = raw_s / n * 1e6;
  state.counters["ratio"] = raw_s > 0 ? ours_s / raw_s : 0;
}
BENCHMARK(BM_PhysicsStepRatio)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
