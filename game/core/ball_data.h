#pragma once
// One delivery's record: created with the ball, owned by it, handed by reference to scoring when the ball is
// removed. Every flag starts false and every number 0.
#include <cstdint>

enum class BallSwing : std::int32_t { Left = 0, Right = 1 };

struct BallData {
  bool hitbyBat = false;
  bool hitbyGround = false;
  bool hitbyBoundry = false;
  bool hitByPlayer = false;
  bool hitByWicket = false;
  bool hitByPitch = false;
  bool hitByKeeper = false;
  bool pickedUp = false;
  bool throwBall = false;
  bool ballFinished = false;
  bool ballcaught = false;
  bool LegBeforeWicket = false;
  bool runOut = false;
  std::int32_t runningScore = 0;
  float _ballvelocity = 0.0f;
  float _groundHitDistance = 0.0f;
  bool _noBall = false;
  bool _wideball = false;
  std::int32_t groundhits = 0;
  std::int32_t _ScoreToAdd = 0;

  // The runs every scoring subscriber credits for this ball: the ball's own runs, plus the runs run unless it
  // reached the boundary.
  std::int32_t RunsOfBall() const { return _ScoreToAdd + (hitbyBoundry ? 0 : runningScore); }
};
