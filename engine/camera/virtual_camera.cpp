/*
 * Turns weakly held follow and look-at targets into a pose, which UpdateState writes both to the
 * camera's own object and to the state fields, from joining the camera system on activation until
 * leaving it on deactivation.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/camera/camera_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

// The activation stamp, state pose and system membership keep their defaults, so a copy joins the
// camera system only through its own OnActivate.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Component(other),
      priority_(other.priority_),
      follow_(other.follow_),
      look_at_(other.look_at_),
      follow_offset_(other.follow_offset_),
      look_at_offset_(other.look_at_offset_),
      field_of_view_(other.field_of_view_) {}

VirtualCamera::~VirtualCamera() = default;

Transform* VirtualCamera::follow() const {
  SceneObject* o = follow_.get();
  return o ? &o->transform() : nullptr;
}
void VirtualCamera::set_follow(Transform* target) { follow_ = target ? target->object().weak() : nullptr; }

Transform* VirtualCamera::look_at() const {
  SceneObject* o = look_at_.get();
  return o ? &o->transform() : nullptr;
}
void VirtualCamera::set_look_at(Transform* target) { look_at_ = target ? target->object().weak() : nullptr; }

void VirtualCamera::OnActivate() {
  system_.Join(*this);
  UpdateState();
}

void VirtualCamera::OnDeactivate() { system_.Leave(); }

void VirtualCamera::UpdateState() {
  Transform& self = transform();
  glm::vec3 position = self.position();
  if (Transform* target = follow()) {
    position = target->position() + follow_offset_;
    self.set_position(position);
  }
  glm::quat rotation = self.rotation();
  if (Transform* target = look_at()) {
    // Aims from the position just followed to, not the old one; a target within 1e-5 units gives
    // no usable direction, so the rotation stays.
    const glm::vec3 direction = target->position() + look_at_offset_ - position;
    if (glm::dot(direction, direction) > 1e-10f) {
      rotation = Transform::LookRotation(direction);
      self.set_rotation(rotation);
    }
  }
  state_position_ = position;
  state_rotation_ = rotation;
}

}  // namespace engine
