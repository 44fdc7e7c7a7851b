#include "game/match/toss_manager.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

void TossManager::OnStart() {
  if (TossCoin) {
    _rb = TossCoin->GetComponent<engine::RigidBody>();
    // Flips end over end while it flies; paused until the throw.
    _dTween = engine::Tweens::RotateEuler(TossCoin->transform(), {0, 0, 0}, {360, 0, 0}, 0.25f)
                  .SetLoops(-1)
                  .SetEase(engine::Ease::Linear)
                  .SetAutoKill(false);
    _dTween.Pause();
  }
  Heads = false;
  isGrounded = false;
  landed_ = false;
}

void TossManager::OnDeactivate() {
  if (TossCoin) TossCoin->SetActive(false);
  // Restores the hard cut in case the component goes off while the eased close-up is still
  // running.
  if (MainCam) MainCam->set_default_blend(engine::CameraBlend::Cut);
}

void TossManager::TosstheCoin() {
  if (Tosscam2) Tosscam2->set_priority(50);
  if (TossCoin) TossCoin->transform().SetParent(nullptr, true);
  if (_ump) _ump->SetTrigger("TossCoin");
  if (_rb) {
    _rb->set_use_gravity(true);
    _rb->AddForce(glm::vec3(0, 1, 0) * 300.0f);
  }
  _dTween.Play();
  if (_rb) _rb->AddForce(glm::vec3(1, 0, 0) * -30.0f);
}

void TossManager::OnTriggerEnter(engine::Collider& other) {
  if (other.object().CompareTag(kCoinTag) && !landed_) CoinLanded();
}

void TossManager::CoinLanded() {
  landed_ = true;
  _dTween.Toggle();
  // The spin stops at whatever angle the flight reached; left so, the coin would come down on its rim and
  // through the strip's surface, showing either face. It comes down flat instead, the drawn face up, and the
  // strip's surface holds it.
  if (TossCoin) {
    const glm::quat face_up = Heads ? glm::quat(1, 0, 0, 0) : glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
    if (_rb) {
      _rb->set_angular_velocity(glm::vec3(0.0f));
      _rb->PlaceAt(TossCoin->transform().position(), face_up);
    } else {
      TossCoin->transform().set_rotation(face_up);
    }
  }
  SetCoinSide();
}

void TossManager::SetCoinSide() {
  CoinFace = Heads ? HeadsTex : TailsTex;
  SetCam();
}

void TossManager::SetCam() {
  if (MainCam) MainCam->set_default_blend(engine::CameraBlend::EaseIn);
  StartSequence(CamCo());
}

// Takes 1 + 3 + 0.5 = 4.5 seconds from landing to release. The blend goes back to a cut before
// CoinCam loses its priority, so the return is not eased.
engine::Sequence TossManager::CamCo() {
  co_await engine::Wait(1.0f);
  if (Tosscam2) Tosscam2->set_priority(0);
  if (CoinCam) CoinCam->set_priority(50);
  co_await engine::Wait(3.0f);
  if (MainCam) MainCam->set_default_blend(engine::CameraBlend::Cut);
  if (CoinCam) CoinCam->set_priority(0);
  co_await engine::Wait(0.5f);
  isGrounded = true;
}
