/*
 * Changes the ball's physics, parent and trail as it is taken, held and released. The physics and
 * trail steps do nothing when the ball has no body or no BallTrail. StopInHand turns gravity off
 * and LetGo leaves it as it is.
 */
#include "game/fielding/ball_handling.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "game/delivery/ball_trail.h"

engine::RigidBody* BallBody(engine::SceneObject& ball) { return ball.GetComponentInParent<engine::RigidBody>(); }

void StopInHand(engine::SceneObject& ball) {
  if (engine::RigidBody* rb = BallBody(ball)) {
    rb->set_use_gravity(false);
    rb->set_velocity(glm::vec3(0.0f));
  }
}

void AttachToHand(engine::SceneObject& ball, engine::Transform& hand, bool at_hand_pose) {
  engine::Transform& t = ball.transform();
  if (at_hand_pose) {
    t.SetParent(&hand, true);
    t.SetPositionAndRotation(hand.position(), hand.rotation());
    return;
  }
  t.set_position(hand.position());
  t.SetParent(&hand, true);
  // The identity rotation (w comes first), so the ball lines up with the hand.
  t.set_local_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void LetGo(engine::SceneObject& ball) {
  // Looked up before detaching, because the body may sit on a parent that the search cannot reach
  // afterwards.
  engine::RigidBody* rb = BallBody(ball);
  if (rb) rb->set_velocity(glm::vec3(0.0f));
  ball.transform().SetParent(nullptr, true);
  if (rb) rb->set_angular_velocity(glm::vec3(0.0f));
}

void TrailOff(engine::SceneObject& ball) {
  if (auto* trail = ball.GetComponent<BallTrail>()) {
    trail->time = 0.0f;
    trail->emitting = false;
  }
}

void HideTrail(engine::SceneObject& ball) {
  if (auto* trail = ball.GetComponent<BallTrail>()) trail->emitting = false;
}

void ThrowTrail(engine::SceneObject& ball, float time, float start_width) {
  if (auto* trail = ball.GetComponent<BallTrail>()) {
    trail->emitting = true;
    trail->time = time;
    trail->start_width = start_width;
  }
}
