#pragma once
// What one finished ball puts on the cards. The batting card credits the batsman and the extras, the bowling
// card charges the bowler, and both read it from here: there are no byes or leg-byes in this game, so every
// run is the batsman's or an extra, and the bowlers' runs add up to the innings total after every ball.
#include "game/core/ball_data.h"

struct BallCredit {
  int batsman_runs = 0;  // to the striker's row (the non-striker's on a run-out)
  bool extra = false;    // a no-ball, or a wide the bat did not touch: one run to the extras
  bool legal = false;    // counts towards the over

  // What the ball adds to the innings total, and what the bowler is charged.
  int Total() const { return batsman_runs + (extra ? 1 : 0); }
};

// The runs of the ball (its own runs, plus the runs run unless it reached the boundary), less the run a
// run-out cut short, less the extra's own run.
BallCredit CreditOf(const BallData& ball);
