/*
 * Finds a target, then on each physics step turns the object part of the way towards it about the
 * vertical axis. The lookup is tried at creation and repeated each step until it succeeds, and
 * Turn does nothing before then.
 */
#include "game/presentation/lookat_camera.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

engine::Transform* LookatCamera::MainCamera() const {
  const auto* cameras = world().FindSystem<engine::CameraSystem>();
  // With several brains the first one counts as the main camera.
  if (!cameras || cameras->brains().empty()) return nullptr;
  return &cameras->brains().front()->object().transform();
}

void LookatCamera::OnCreate() {
  if (!target) target = MainCamera();
}

void LookatCamera::OnPhysicsStep() {
  // The brain may go live after this object was created.
  if (!target) target = MainCamera();
  Turn(world().time().fixed_delta_time);
}

void LookatCamera::Turn(float dt) {
  if (!target) return;
  engine::Transform& self = object().transform();
  glm::vec3 to = target->position() - self.position();
  to.y = 0.0f;
  if (glm::dot(to, to) < 1e-8f) return;  // straight above or below: no way to face
  const glm::quat wanted = engine::Transform::LookRotation(to);
  // At speed 10 a 0.02 s step covers 0.2 of the remaining turn; the clamp keeps a long step from
  // overshooting.
  self.set_rotation(glm::slerp(self.rotation(), wanted, std::clamp(dt * lookspeed, 0.0f, 1.0f)));
}
