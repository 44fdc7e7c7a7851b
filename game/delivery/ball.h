#pragma once
// The ball of one delivery and its record.
//
// It flies a scripted arc to the landing spot (its transform is moved frame by frame while its rigid body stays
// dynamic, so contacts are still reported), swings from the bounce towards the keeper, and is left to the
// physics once the bat, the body or the stumps interfere. Every contact is written into its record. When the
// ball is declared finished it removes itself at the next physics step, and that removal is the single moment
// the delivery is handed to scoring (or, in the nets, to the training manager). Fielders' throws to the keeper
// use the same arc.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/core/weak_ref.h"
#include "game/core/ball_data.h"

namespace engine {
class Collider;
class RigidBody;
class Transform;
}  // namespace engine

class BallTrail;

class Ball : public engine::Component {
 public:
  using BallSwing = ::BallSwing;

  float _intensity = 0.0f;
  BallSwing _balltype = BallSwing::Left;
  float LeftSwing = 0.0f;
  float RightSwing = 0.0f;
  engine::Ref<engine::RigidBody> rb;
  // The scene's template trail: its look is copied onto the ball's own trail after bat contact.
  BallTrail* _shashkay = nullptr;
  // The current ball; it reads empty once the ball object is gone.
  static inline engine::WeakRef<Ball> _ball;
  BallData _balldata;
  glm::vec3 _bathitpos{0.0f};
  bool swinging = false;
  bool waiting = false;
  float gravity = 10.0f;
  // The share of its arc's own speed at which a delivery flies its scripted arcs (to the landing spot and on
  // from the bounce): the same path, at a pace a batsman can time. Throws fly at their arc's own speed.
  float flightPace = 1.0f;
  // How far across the pitch a full swing of figure 100 shifts the swing reference, metres: the swing must
  // move the ball visibly by the time it reaches the striker, a fraction of the way to the reference.
  float swingReach = 1.5f;

  // Starts a scripted flight to `target`, launched `angle` degrees above the line to it. The bowler's release
  // passes ignorebat false and no fielder; a fielder's throw passes ignorebat true and his transform, and the
  // flight then ends with a push towards the keeper's gloves. `reached` has no effect.
  void OnBallFlight(glm::vec3 target, float angle, float gravity, bool ignorebat, engine::Transform* fielder,
                    bool reached);
  engine::Sequence SimulateProjectile(glm::vec3 target, float angle, float gravity, bool ignoreBat,
                                      engine::Transform* fielder, bool reached);
  // The flight from the first bounce towards the swing reference, shifted across the pitch by the swing.
  engine::Sequence SwingBall();
  // The trail takes the template's look a second after the hit.
  engine::Sequence AdjustBall();
  engine::Sequence waitAndFinishBall(float waitTime);
  // Final classification of the delivery: commentary and the outcome event.
  void CheckBallScore();
  // What the removal hands on: the record to scoring, the four or six, then the classification.
  void HandOff();

  static Ball* Current() { return _ball.get(); }
  // The ball's own collision volume (its first solid collider), which the keeper is handed.
  engine::Collider* OwnCollider() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollision(const engine::Collision& collision) override;
  void OnDestroy() override;

 private:
  // The rigid body, looked up on first need: a flight can start before the ball's first frame.
  engine::RigidBody* Body();
  void SetGravity(bool on);
  // Speaks the six once, if one is waiting to be said.
  void SayTheSix();

  bool handed_off_ = false;
  // Over the rope on the full, not yet said: the six is said when the picture shows it, where the ball comes
  // down beyond the rope or, if it never does in sight, as the six is scored.
  bool six_unsaid_ = false;
};
