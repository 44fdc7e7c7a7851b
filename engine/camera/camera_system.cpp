/*
 * Keeps raw pointers to the registered cameras and brains, which must remove themselves before
 * they die. Each late frame updates the cameras first, so the brains read poses of this frame.
 */
#include "engine/camera/camera_system.h"

#include <algorithm>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/world.h"

namespace engine {

void CameraSystem::Add(VirtualCamera& camera) {
  // Taken before the early return, so adding a camera again also makes it the latest.
  camera.activation_stamp_ = ++next_stamp_;
  if (camera.system_ == this) return;
  camera.system_ = this;
  cameras_.push_back(&camera);
}

void CameraSystem::Remove(VirtualCamera& camera) {
  if (camera.system_ != this) return;
  std::erase(cameras_, &camera);
  camera.system_ = nullptr;
}

void CameraSystem::Add(CameraBrain& brain) {
  if (brain.system_ == this) return;
  brain.system_ = this;
  brains_.push_back(&brain);
}

void CameraSystem::Remove(CameraBrain& brain) {
  if (brain.system_ != this) return;
  std::erase(brains_, &brain);
  brain.system_ = nullptr;
}

VirtualCamera* CameraSystem::Winner() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : cameras_) {
    if (!best || c->priority() > best->priority() ||
        (c->priority() == best->priority() && c->activation_stamp() > best->activation_stamp())) {
      best = c;
    }
  }
  return best;
}

void CameraSystem::OnLateFrame(float dt) {
  for (VirtualCamera* c : cameras_) c->UpdateState();
  // Capped so that one long stall cannot carry a real-time blend further than the maximum step.
  const float unscaled = std::min(world_.time().unscaled_delta_time, world_.time().maximum_delta_time);
  for (CameraBrain* b : brains_) b->UpdateBrain(dt, unscaled);
}

}  // namespace engine
