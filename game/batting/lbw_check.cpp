/*
 * Marks the current ball as leg-before when it strikes this object, provided PitchInLine holds and
 * the ball was neither hit nor picked up.
 */
#include "game/batting/lbw_check.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/delivery/ball.h"

void LBWCheck::OnCollision(const engine::Collision& collision) {
  if (!collision.other || !collision.other->object().CompareTag("Ball")) return;
  Ball* ball = Ball::Current();
  if (!ball) return;
  BallData& d = ball->_balldata;
  if (d.pickedUp || d.hitbyBat || !PitchInLine) return;
  // Also makes BattingUiManager ignore further swipes at this ball.
  d.hitByPlayer = true;
  if (!d.LegBeforeWicket) d.LegBeforeWicket = true;
}
