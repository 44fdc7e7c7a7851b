/*
 * Turns its object to the target, except at zero distance, where no direction exists.
 */
#include "game/delivery/bowling_aim.h"

#include <glm/geometric.hpp>

#include "engine/core/transform.h"

void BowlingAim::OnFrame() {
  if (!target) return;
  const glm::vec3 at = target->position();
  if (glm::distance(at, transform().position()) > 0.0f) transform().LookAt(at);
}
