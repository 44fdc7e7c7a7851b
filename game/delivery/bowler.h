#pragma once
// The bowling character: he runs in when the bowling controls ask, and at the release frame of his run-up
// clip creates the ball and launches it from the meter reading, the swing and the landing spot. Between
// deliveries he walks back, appeals for leg-before and answers score events. The same component adapts the
// character to the bowler in the player record: left- or right-arm (the model is mirrored), fast or spin
// animation set.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "game/core/ball_data.h"
#include "game/core/cricket_event_type.h"
#include "game/core/player_enums.h"

namespace engine {
class Animator;
struct AnimationSet;
class SceneObject;
}  // namespace engine

class Bowler : public engine::Component {
 public:
  engine::Animator* _anim = nullptr;
  engine::SceneObject* _Ball = nullptr;      // the ball template, copied at each release
  engine::SceneObject* _ref = nullptr;       // the release point
  engine::SceneObject* _fakeBall = nullptr;  // the ball in his hand during the run-up
  float maxF = 450.0f;  // full release force; the delivery angle stays positive only below 562.5
  float LeftSwing = 0.0f;
  float RightSwing = 0.0f;
  float _intensity = 0.0f;
  // The meter reading until the release, then the scaled power it was turned into.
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

  // Seconds from the start of a run-up before another bowl request is heard.
  static constexpr float kRunUpSeconds = 4.0f;
  // Seconds from the release to the speed shown for the delivery.
  static constexpr float kSpeedShownAfter = 0.2f;

  // Ready again, and the model, the swing figures and the animation set follow the bowler's record.
  void CheckBowler();
  // The bowl request: starts the run-up unless one is in progress.
  void ThrowBall();
  // The release, started by the release hook at the clip's release frame.
  engine::Sequence DoThrowBall();
  // Reaction to a score event.
  void show(cricketeventType event, float distance);
  void walkBack();

  // Right-arm types keep the model's x scale positive, left-arm types mirror it.
  static bool IsLeftArm(BowlerType type);
  static bool IsSpin(BowlerType type);
  static void ResetStatics() { _bowler = nullptr; }

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnPhysicsStep() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  engine::Sequence RunUp();
  engine::Sequence Appeal();
  engine::Sequence WalkBack();

  engine::Subscription new_ball_;
  engine::Subscription hit_event_;
};
