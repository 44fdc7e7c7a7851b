/*
 * Reports a "Ball" tagged object entering this trigger to the keeper, with the zone's id.
 */
#include "game/fielding/gk_collider.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/fielding/goal_keeper.h"

void GKCollider::OnTriggerEnter(engine::Collider& other) {
  if (_gk && other.object().CompareTag("Ball")) _gk->CatchBall(id);
}
