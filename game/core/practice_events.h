#pragma once
// The end of a ball in the nets. In training a removed ball goes to the nets' own manager instead of the
// scorers: the ball raises this with its record and the training manager (which subscribes while active)
// takes it from there.
#include "engine/core/event.h"
#include "game/core/ball_data.h"

struct PracticeEvents {
  using BallFinished = engine::Event<BallData&>;

  static inline BallFinished OnPracticeBallFinished;
};
