/*
 * Keeps the live cameras and brains in activation order and updates them each late frame. Cameras
 * go first because brains read the poses they compute.
 */
#include "engine/camera/camera_system.h"

#include <algorithm>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/world.h"

namespace engine {

// Each component joins once per activation through its SystemMembership, so the lists need no guard.
void CameraSystem::Add(VirtualCamera& camera) {
  // Stamps are unique and rising, so Winner can settle equal priorities, and a camera that rejoins
  // counts as the newest.
  camera.activation_stamp_ = ++next_stamp_;
  cameras_.push_back(&camera);
}

void CameraSystem::Remove(VirtualCamera& camera) { std::erase(cameras_, &camera); }

void CameraSystem::Add(CameraBrain& brain) { brains_.push_back(&brain); }

void CameraSystem::Remove(CameraBrain& brain) { std::erase(brains_, &brain); }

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
  // Real time is capped so that a long stall does not carry an unscaled blend to its end in one
  // step.
  const float unscaled = std::min(world_.time().unscaled_delta_time, world_.time().maximum_delta_time);
  for (CameraBrain* b : brains_) b->UpdateBrain(dt, unscaled);
}

}  // namespace engine
