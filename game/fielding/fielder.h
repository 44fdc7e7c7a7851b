#pragma once
// An outfield fielder (and, once the ball is hit, the bowler): he stands at his place in the field, watches the
// current ball, decides by himself whether it is within his reach, runs to it, takes it as a catch or a
// pick-up and throws it back to the keeper's end. Nobody picks "the" chaser: everyone within reach sets off,
// and the shared pickedUP flag lets the first one to get his hands on the ball claim it.
//
// Per delivery a fielder goes at most once through Idle -> Chase -> Pick -> Idle -> Throw -> Idle; every new
// ball (and a change of field) puts him back at his marker in Idle.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/core/weak_ref.h"
#include "game/core/fielder_range.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

class Ball;

class Fielder : public engine::Component, public FielderRange {
 public:
  enum class State : std::int32_t { Idle = 0, Chase = 1, Pick = 2, Throw = 3, Celebrate = 4 };

  // Reach, derived from the distance to Target by ResetPos: he reacts to a ball whose horizontal distance is
  // below Range (see FielderRange, through which the bowling side widens the bowler's), takes it once closer
  // than StopDistance, and runs at Speed units per second.
  float StopDistance = 0.0f;
  float Speed = 10.0f;
  engine::Animator* _anim = nullptr;
  float Distance = 0.0f;  // to the current ball, refreshed at the start of every frame while there is one
  engine::Transform* _ref = nullptr;            // the hand a taken ball is held in
  engine::SceneObject* _fieldPos = nullptr;     // his marker in the current field preset
  engine::SceneObject* _debugSphere = nullptr;  // scaled to (Range, 1, Range)
  engine::WeakRef<Ball> _myball;                // the ball he took; reads empty once it is gone
  State myState = State::Idle;
  engine::Transform* Target = nullptr;  // the throw target at the keeper's end
  float firingAngle = 45.0f;            // degrees
  float gravity = 9.8f;
  static inline bool pickedUP = false;  // some fielder has taken the current ball
  bool throwing = false;
  bool picking = false;
  bool caught = false;
  float Fielderwait = 1.0f;  // seconds the ball must stay within reach before he sets off
  float wait = 0.0f;

  // Back at his marker, reach re-derived, Idle, nothing held: on activation, a new ball, a change of field.
  void ResetPos();
  void Idle();
  void Chase();
  void Celeberate();
  // The release, started by FielderThrowBall at the throw clips' release frame (and run on that component).
  engine::Sequence OnBallThrow();

  // 3D distance from where he stands to Target (0 without one).
  float DistanceToTarget() const;

  static void ResetStatics() { pickedUP = false; }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  engine::Sequence PickupBall();
  engine::Sequence ThrowBall();
  void Trigger(const char* name);
  void SetRun(bool running);
  void FaceStriker(const glm::vec3& striker);

  engine::Subscription new_ball_;
  // Where he last turned to face the striker from, and his transform's version after it: while neither he nor
  // the striker has moved, turning again would give the same rotation.
  bool faced_ = false;
  glm::vec3 faced_from_{0.0f};
  glm::vec3 faced_striker_{0.0f};
  std::uint64_t faced_version_ = 0;
  // What SetRun last gave which animator, and the animator's parameters then: the same call again on
  // unchanged parameters would change nothing, and it is made every frame.
  const engine::Animator* run_set_on_ = nullptr;
  bool run_set_ = false;
  std::uint64_t run_set_version_ = 0;
};
