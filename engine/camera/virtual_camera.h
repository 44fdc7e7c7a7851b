#pragma once
// A view the main camera can show: a priority, an optional target to follow (at an offset) and one to look
// at, and a field of view. A camera is live while it is enabled and its object is active; the CameraBrain
// shows the live camera of highest priority and blends when that changes.
//
// Each late frame a live camera works out the pose it asks for and moves its own object there: following
// puts it at the target's position plus the offset (in world axes, so a spinning ball does not spin the
// view), looking at turns it towards the target. Without targets it keeps its object's own pose.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/system_membership.h"
#include "engine/core/weak_ref.h"

namespace engine {

class CameraSystem;

class VirtualCamera : public Component {
 public:
  VirtualCamera() = default;
  explicit VirtualCamera(int priority) : priority_(priority) {}
  VirtualCamera(const VirtualCamera& other);
  ~VirtualCamera() override;

  int priority() const { return priority_; }
  void set_priority(int priority) { priority_ = priority; }

  // Targets can vanish (the ball): they read as none once their object is destroyed.
  Transform* follow() const;
  void set_follow(Transform* target);
  Transform* look_at() const;
  void set_look_at(Transform* target);
  const glm::vec3& follow_offset() const { return follow_offset_; }
  void set_follow_offset(const glm::vec3& offset) { follow_offset_ = offset; }
  const glm::vec3& look_at_offset() const { return look_at_offset_; }
  void set_look_at_offset(const glm::vec3& offset) { look_at_offset_ = offset; }
  float field_of_view() const { return field_of_view_; }  // vertical, degrees
  void set_field_of_view(float degrees) { field_of_view_ = degrees; }

  bool live() const { return active(); }
  // Rises each time the camera goes live; the brain breaks priority ties in favour of the latest.
  std::uint64_t activation_stamp() const { return activation_stamp_; }

  // The pose asked for at the last update.
  const glm::vec3& state_position() const { return state_position_; }
  const glm::quat& state_rotation() const { return state_rotation_; }
  // Works out this frame's pose; the camera system calls it for every live camera.
  void UpdateState();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class CameraSystem;

  int priority_ = 10;
  WeakRef<SceneObject> follow_;
  WeakRef<SceneObject> look_at_;
  glm::vec3 follow_offset_{0.0f};
  glm::vec3 look_at_offset_{0.0f};
  float field_of_view_ = 60.0f;

  std::uint64_t activation_stamp_ = 0;
  glm::vec3 state_position_{0.0f};
  glm::quat state_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  SystemMembership<VirtualCamera, CameraSystem> system_;
};

}  // namespace engine
