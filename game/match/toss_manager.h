#pragma once
// The coin of the toss and its cameras. The result itself is drawn by the match controller; the coin only
// shows it, taking its face from Heads at the moment it lands, so it must land after the draw (at least 1 s
// of real time after the call). isGrounded tells the toss that the landing close-up is over.
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/render/texture.h"

namespace engine {
class Animator;
class CameraBrain;
class RigidBody;
class SceneObject;
class VirtualCamera;
}  // namespace engine

class TossManager : public engine::Component {
 public:
  engine::VirtualCamera* CoinCam = nullptr;
  engine::VirtualCamera* Tosscam2 = nullptr;
  engine::CameraBrain* MainCam = nullptr;
  engine::SceneObject* TossCoin = nullptr;
  engine::RigidBody* _rb = nullptr;  // found at start
  engine::TweenHandle _dTween;       // the coin's spin, made at start
  engine::TextureRef HeadsTex;
  engine::TextureRef TailsTex;
  // The face the coin's mesh shows.
  engine::TextureRef CoinFace;
  static inline bool Heads = false;
  static inline bool isGrounded = false;
  engine::Animator* _ump = nullptr;

  static constexpr const char* kCoinTag = "TossCoin";

  void TosstheCoin();
  void SetCoinSide();
  void SetCam();
  // The coin reached the landing volume.
  void CoinLanded();

  static void ResetStatics() {
    Heads = false;
    isGrounded = false;
  }

 protected:
  void OnStart() override;
  void OnDeactivate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence CamCo();

  // Laid flat on the strip, the coin may leave the volume's top and come back in; it lands only once.
  bool landed_ = false;
};
