/*
 * Answers a ball striking the batsman's body: the delivery's record is marked first, then the ball
 * is sent off, then the batsman is told.
 */
#include "game/batting/player_hit.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/batting/batsman_controller.h"
#include "game/delivery/ball.h"

void PlayerHit::OnCollision(const engine::Collision& collision) {
  if (!collision.other || !collision.other->object().CompareTag("Ball")) return;
  Ball* ball = Ball::Current();
  if (!ball) return;
  BallData& d = ball->_balldata;
  // After bat contact or a pick-up, touching the body changes nothing.
  if (d.pickedUp || d.hitbyBat) return;
  d.hitByPlayer = true;
  // Falls back to the collider's own body when the collision names none; with neither, the flag
  // and the batsman's reaction still follow.
  if (engine::RigidBody* body = collision.other_body ? collision.other_body : collision.other->attached_rigidbody()) {
    body->set_use_gravity(true);
    // 1 to 8 metres a second: an integer range leaves out its upper end.
    const int speed = engine::Random::Global().Range(1, 9);
    body->set_velocity(transform().forward() * static_cast<float>(speed));
  }
  if (_batsman) _batsman->GetHit();
}
