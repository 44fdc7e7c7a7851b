/*
 * Picks the follow target every frame but switches cameras only when the target or the resting
 * view has changed. `_followRef` must be set before UpdateCam, which reads it.
 */
#include "game/presentation/camera_manager.h"

#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "game/core/ball_data.h"

void CameraManager::OnCreate() {
  _followRef = _wicket;
  UpdateCam();
}

void CameraManager::OnFrame() {
  engine::Transform* target = FollowTarget();
  _followRef = target;
  // The second test catches the player changing sides while the target stays the stumps, which the
  // first cannot see.
  if ((vcam && vcam->look_at() != target) || (target == _wicket && RestingCam() != resting_)) UpdateCam();
}

engine::VirtualCamera* CameraManager::RestingCam() const {
  return bcamBatting && playerBats && playerBats() ? bcamBatting : bcam;
}

engine::Transform* CameraManager::FollowTarget() const {
  if (currentBall) {
    const BallView ball = currentBall();
    if (ball.transform && ball.record && ball.record->hitbyBat && !ball.record->ballFinished) return ball.transform;
  }
  return _wicket;
}

void CameraManager::UpdateCam() {
  const bool resting = _followRef == _wicket;
  if (vcam) {
    vcam->set_enabled(!resting);
    vcam->set_follow(_followRef);
    vcam->set_look_at(_followRef);
  }
  // Null while a ball is followed, so the loop below switches both resting cameras off.
  resting_ = resting ? RestingCam() : nullptr;
  for (engine::VirtualCamera* cam : {bcam, bcamBatting}) {
    if (cam) cam->set_enabled(cam == resting_);
  }
}
