#pragma once
// A ball launcher for trying deliveries out without a bowler: the space key fires a copy of the ball from the
// launch point along its aim, with the swing settings given here. A softer launch is aimed higher, so every
// power reaches the batsman.
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/core/ball_data.h"

namespace engine {
class SceneObject;
}

class BowlingMachine : public engine::Component {
 public:
  engine::SceneObject* _Ball = nullptr;  // the ball template
  engine::SceneObject* _ref = nullptr;   // launch point and direction; carries a BowlingAim
  float maxF = 1000.0f;
  float LeftSwing = 0.0f;
  float RightSwing = 0.0f;
  float _intensity = 0.0f;
  float _Power = 0.6f;
  BallSwing _balltype = BallSwing::Left;
  bool throwing = false;

  // The aim's height for a launch impulse f: higher for softer launches, capped at 40; 5 from 800 up.
  static float AimHeight(float f);

 protected:
  void OnFrame() override;

 private:
  engine::Sequence ThrowBall();
};
