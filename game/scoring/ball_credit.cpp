#include "game/scoring/ball_credit.h"

BallCredit CreditOf(const BallData& ball) {
  BallCredit credit;
  int runs = ball.RunsOfBall();
  if (ball.runOut && runs > 0) runs -= 1;
  credit.extra = ball._noBall || (ball._wideball && !ball.hitbyBat);
  credit.legal = !credit.extra;
  // A no-ball the second chance made carries no extra run of its own: the extra is still one run, so the
  // batsman's share never goes below zero.
  if (credit.extra && runs > 0) runs -= 1;
  credit.batsman_runs = runs;
  return credit;
}
