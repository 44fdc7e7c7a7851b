/*
 * Picks a target each frame and switches the two cameras only when it differs from what vcam looks
 * at.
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
  if (vcam && vcam->look_at() != target) UpdateCam();
}

engine::Transform* CameraManager::FollowTarget() const {
  if (currentBall) {
    const BallView ball = currentBall();
    if (ball.transform && ball.record && ball.record->hitbyBat && !ball.record->ballFinished) return ball.transform;
  }
  return _wicket;
}

void CameraManager::UpdateCam() {
  // Reads _followRef rather than working the target out again, so callers must set it first.
  const bool resting = _followRef == _wicket;
  if (vcam) {
    vcam->set_enabled(!resting);
    vcam->set_follow(_followRef);
    vcam->set_look_at(_followRef);
  }
  if (bcam) bcam->set_enabled(resting);
}
