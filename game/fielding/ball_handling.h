#pragma once
// What the field does to the ball object it takes and lets go: stop it dead in a hand, switch its trail for a
// take or a throw, and let it go again. The fielders and the keeper share these so a ball held by either is
// held the same way.
#include <glm/vec3.hpp>

namespace engine {
class RigidBody;
class SceneObject;
class Transform;
}  // namespace engine

// The ball's rigid body: on its own object or up its parents; null when it has none.
engine::RigidBody* BallBody(engine::SceneObject& ball);

// Gravity off and velocity zero: the hand holds it, not the physics.
void StopInHand(engine::SceneObject& ball);

// Attached to `hand` as a child; `at_hand_pose` also puts it on the hand's position and rotation, otherwise it
// is only moved to the hand's position with its local rotation reset.
void AttachToHand(engine::SceneObject& ball, engine::Transform& hand, bool at_hand_pose);

// Detached from whatever holds it (a top-level object again), velocity and spin zero, where it is now.
void LetGo(engine::SceneObject& ball);

// The trail: off for a take (time 0, hidden), hidden for the keeper's gloves, on for a throw.
void TrailOff(engine::SceneObject& ball);
void HideTrail(engine::SceneObject& ball);
void ThrowTrail(engine::SceneObject& ball, float time, float start_width);
