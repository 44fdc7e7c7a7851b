/*
 * Moves the object to target plus offset; without a target it stays put.
 */
#include "game/batting/fake_follow.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

void fakeFollow::OnPhysicsStep() {
  if (target) transform().set_position(target->position() + offset);
}
