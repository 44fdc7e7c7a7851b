#pragma once
// The ball of one delivery and its record. When the ball is declared finished it removes itself at the next
// physics step, and that removal is the single moment the delivery is handed to scoring.
// (Flight, swing and the contact rules come with the ball-flight work; this is the hand-off and the
// classification every delivery ends with.)
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/core/weak_ref.h"
#include "game/core/ball_data.h"

class Ball : public engine::Component {
 public:
  float _intensity = 0.0f;
  BallSwing _balltype = BallSwing::Left;
  float LeftSwing = 0.0f;
  float RightSwing = 0.0f;
  // The current ball; it reads empty once the ball object is gone.
  static inline engine::WeakRef<Ball> _ball;
  BallData _balldata;
  bool swinging = false;
  bool waiting = false;
  float gravity = 10.0f;

  engine::Sequence waitAndFinishBall(float waitTime);
  // Final classification of the delivery: commentary and the outcome event.
  void CheckBallScore();
  // What the removal hands on: the record to scoring, the four or six, then the classification.
  void HandOff();

  static Ball* Current() { return _ball.get(); }

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  bool handed_off_ = false;
};
