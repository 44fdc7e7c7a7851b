#pragma once
// The bowling character. What is here is what the bowling card and the match rely on: the one bowler of the
// scene, whether he stands ready for the next delivery, and re-reading the bowler after a change (left- or
// right-arm model, fast or spin animation set). The run-up, the release, the appeal and the reactions to score
// events join this class with the delivery work.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/ball_data.h"
#include "game/core/player_enums.h"

namespace engine {
class Animator;
class AnimationSet;
class SceneObject;
}  // namespace engine

class Bowler : public engine::Component {
 public:
  engine::Animator* _anim = nullptr;
  engine::SceneObject* _Ball = nullptr;
  engine::SceneObject* _ref = nullptr;
  engine::SceneObject* _fakeBall = nullptr;
  float maxF = 450.0f;
  float LeftSwing = 0.0f;
  float RightSwing = 0.0f;
  float _intensity = 0.0f;
  float _Power = 0.6f;
  BallSwing _balltype = BallSwing::Left;
  BowlerType _mBolwertype = BowlerType::RF;
  std::shared_ptr<const engine::AnimationSet> _fast;
  std::shared_ptr<const engine::AnimationSet> _spin;
  bool _bowlerReady = false;
  static inline Bowler* _bowler = nullptr;
  bool appealing = false;
  bool busy = false;
  bool walkingBack = false;

  // Ready again, and the model and animation set follow the bowler's type.
  void CheckBowler();

  // Right-arm types keep the model's x scale positive, left-arm types mirror it.
  static bool IsLeftArm(BowlerType type);
  static bool IsSpin(BowlerType type);
  static void ResetStatics() { _bowler = nullptr; }

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  engine::Subscription new_ball_;
};
