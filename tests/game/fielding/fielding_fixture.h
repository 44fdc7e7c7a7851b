#pragma once
// The smallest field a behaviour of the fielders or the keeper shows in: a world stepped at 60 frames a
// second, a ball held still where a test puts it (or sent along a line), fielders with their hand, marker and
// the shipped fielder animations, a keeper with his catching volume, zones and stumps, a throw target at the
// keeper's end, and a striker who is or is not running. The score events and second-chance offers raised are
// written down. Every test starts from the process-wide values at their start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "game/batting/batsman_controller.h"
#include "game/core/app_controller.h"
#include "game/core/delivery_events.h"
#include "game/core/innings_state.h"
#include "game/core/keeper_point.h"
#include "game/core/score_events.h"
#include "game/core/second_chance.h"
#include "game/delivery/ball.h"
#include "game/delivery/ball_trail.h"
#include "game/fielding/fielder.h"
#include "game/fielding/fielder_throw_ball.h"
#include "game/fielding/gk_collider.h"
#include "game/fielding/goal_keeper.h"
#include "game/match/process_values.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_animations.h"
#include "tests/support/test_ball.h"

namespace fielding_test {

// The striker's stumps at +10.06 on x, the keeper behind them; throws aim just above the stumps.
const glm::vec3 kThrowTarget{11.0f, 1.0f, 0.0f};
const glm::vec3 kKeeperStands{22.0f, 0.0f, 0.0f};
const glm::vec3 kStumping{10.8f, 0.0f, 0.0f};

class FieldingTest : public ::testing::Test {
 protected:
  FieldingTest() {
    ResetProcessValues();
    engine::Random::Global().Seed(5);
    target = &world.CreateObject("ThrowTarget");
    target->transform().set_position(kThrowTarget);
    subscriptions_.push_back(
        ScoreEvents::OnHitEvent.Subscribe([this](cricketeventType type, float) { events.push_back(type); }));
    subscriptions_.push_back(SecondChance::OnOffer.Subscribe([this] { ++offers; }));
  }
  ~FieldingTest() override {
    subscriptions_.clear();
    ResetProcessValues();
  }

  // ---- the ball ----

  // A ball standing still at `at` (gravity off, so it stays there until someone takes it) with the record
  // given; it is the current ball from the next flush on.
  Ball& MakeBall(const glm::vec3& at, const BallData& record = {}) {
    engine::SceneObject& o = world.CreateObject("Ball");
    o.transform().set_position(at);
    Ball& ball = AddBallParts(o, {.gravity = false, .trail_emitting = true});
    world.FlushCreated();
    ball._balldata = record;  // after the start, which copies the bowling side's no-ball flag
    return ball;
  }
  static BallData OffTheBat(bool grounded = true) {
    BallData d;
    d.hitbyBat = true;
    d.hitbyGround = grounded;
    return d;
  }

  // ---- fielders ----

  struct FielderParts {
    Fielder* fielder = nullptr;
    engine::Animator* anim = nullptr;
    engine::SceneObject* marker = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::SceneObject* range = nullptr;
  };
  // A fielder on his marker at `at`, throwing to the target, with the shipped fielder animations.
  FielderParts MakeFielder(const std::string& name, const glm::vec3& at) {
    FielderParts p;
    p.marker = &world.CreateObject(name + "Marker");
    p.marker->transform().set_position(at);
    engine::SceneObject& o = world.CreateObject(name);
    p.anim = &o.AddComponent<engine::Animator>(ShippedAnimations().FindSet("fielder"));
    p.hand = &world.CreateObject(name + "Hand", &o);
    p.hand->transform().set_local_position({0.3f, 1.2f, 0.3f});
    p.range = &world.CreateObject(name + "Range", &o);
    Fielder& f = o.AddComponent<Fielder>();
    f._anim = p.anim;
    f._ref = &p.hand->transform();
    f._fieldPos = p.marker;
    f._debugSphere = p.range;
    f.Target = &target->transform();
    o.AddComponent<FielderThrowBall>()._fielder = &f;
    p.fielder = &f;
    world.FlushCreated();
    return p;
  }

  // ---- the keeper ----

  struct KeeperParts {
    GoalKeeper* keeper = nullptr;
    engine::Animator* anim = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::BoxCollider* gloves = nullptr;
    std::vector<engine::SceneObject*> stumps;
  };
  // A keeper at kKeeperStands facing the stumps, with zones "Low", "center" and "High" in front of him.
  KeeperParts MakeKeeper() {
    KeeperParts k;
    engine::SceneObject& stand = world.CreateObject("KeeperPosition");
    stand.transform().set_position(kKeeperStands);
    engine::SceneObject& stumping = world.CreateObject("StumpingPosition");
    stumping.transform().set_position(kStumping);
    engine::SceneObject& o = world.CreateObject("Keeper");
    o.transform().set_position(kKeeperStands);
    k.anim = &o.AddComponent<engine::Animator>(ShippedAnimations().FindSet("keeper"));
    k.hand = &world.CreateObject("KeeperHand", &o);
    k.hand->transform().set_local_position({0.0f, 1.0f, 0.6f});
    engine::SceneObject& gloves = world.CreateObject("KeeperGloves", &o);
    gloves.set_tag("Keeper");
    gloves.transform().set_local_position({0.0f, 1.0f, 0.6f});
    k.gloves = &gloves.AddComponent<engine::BoxCollider>();
    k.gloves->set_size({1.2f, 1.2f, 0.6f});
    k.gloves->set_trigger(true);
    GoalKeeper& keeper = o.AddComponent<GoalKeeper>();
    keeper._anim = k.anim;
    keeper._handRef = &k.hand->transform();
    keeper._coll = k.gloves;
    keeper._keeperPosition = &stand.transform();
    keeper._stumpingPosition = &stumping.transform();
    const char* zones[] = {"Low", GoalKeeper::kCenterZone, "High"};
    const float heights[] = {0.3f, 1.0f, 2.0f};
    for (int z = 0; z < 3; ++z) {
      engine::SceneObject& zone = world.CreateObject(std::string("Zone") + zones[z], &o);
      zone.transform().set_local_position({0.0f, heights[z], 2.5f});
      auto& box = zone.AddComponent<engine::BoxCollider>();
      box.set_size({1.6f, 0.7f, 3.0f});
      box.set_trigger(true);
      auto& gk = zone.AddComponent<GKCollider>();
      gk.id = zones[z];
      gk._gk = &keeper;
    }
    for (int s = 0; s < 3; ++s) {
      engine::SceneObject& stump = world.CreateObject("Stump" + std::to_string(s));
      stump.transform().set_position({10.06f, 0.36f, -0.11f + 0.11f * static_cast<float>(s)});
      auto& body = stump.AddComponent<engine::RigidBody>();
      body.set_mass(0.5f);
      body.set_use_gravity(false);
      keeper._wickets.push_back(&stump);
      k.stumps.push_back(&stump);
    }
    // The keeper faces the stumps, down -x.
    o.transform().set_rotation(engine::Transform::LookRotation({-1.0f, 0.0f, 0.0f}));
    k.keeper = &keeper;
    world.FlushCreated();
    return k;
  }

  // ---- the batsmen ----

  // The striker as the keeper and the fielders read him: only his running flag and stance point matter here,
  // so his own behaviour is never started.
  BatsmanController& MakeStriker(bool running) {
    engine::SceneObject& o = world.CreateObject("Striker");
    o.SetActive(false);
    striker = &o.AddComponent<BatsmanController>();
    stance = &world.CreateObject("StrikerPosition");
    stance->transform().set_position({8.84f, 0.0f, 0.5f});
    striker->_strikerPosition = &stance->transform();
    striker->running = running;
    BatsmanController::_striker = striker;
    return *striker;
  }

  // ---- time ----

  void Frames(int n) { world.RunFrames(n, kFrame); }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Steps until the condition holds; false if it does not within max_seconds.
  bool RunUntil(const std::function<bool()>& condition, float max_seconds) {
    return world.RunUntil(condition, max_seconds, kFrame);
  }

  int Count(cricketeventType type) const {
    int n = 0;
    for (cricketeventType e : events) n += e == type;
    return n;
  }

  engine::World world;
  engine::SceneObject* target = nullptr;
  BatsmanController* striker = nullptr;
  engine::SceneObject* stance = nullptr;
  std::vector<cricketeventType> events;
  int offers = 0;

 private:
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace fielding_test
