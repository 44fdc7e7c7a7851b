#pragma once
// The ball as the match's template makes it, for the suites that build a delivery by hand: tagged "Ball", a
// body of the ball's mass, its volume, optionally its trail, and the Ball itself, added in that order. What a
// suite varies (a ball held still with gravity off, a heavier ball, no trail) is said in BallParts.
#include "engine/core/scene_object.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/rigid_body.h"
#include "game/delivery/ball.h"
#include "game/delivery/ball_trail.h"

struct BallParts {
  float mass = 0.16f;
  bool gravity = true;
  bool trail = true;
  bool trail_emitting = false;  // otherwise the trail keeps its own start
};

inline constexpr float kTestBallRadius = 0.036f;

// Gives `o` the ball's parts; the Ball is the last of them.
inline Ball& AddBallParts(engine::SceneObject& o, const BallParts& parts = {}) {
  o.set_tag("Ball");
  auto& body = o.AddComponent<engine::RigidBody>();
  body.set_mass(parts.mass);
  if (!parts.gravity) body.set_use_gravity(false);
  o.AddComponent<engine::SphereCollider>().set_radius(kTestBallRadius);
  if (parts.trail) {
    auto& trail = o.AddComponent<BallTrail>();
    if (parts.trail_emitting) trail.emitting = true;
  }
  return o.AddComponent<Ball>();
}

inline engine::RigidBody& BodyOf(Ball& ball) { return *ball.object().GetComponent<engine::RigidBody>(); }
