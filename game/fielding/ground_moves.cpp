/*
 * Turns figures level and steps or measures between points, with FaceAlong dropping the height for
 * both turning calls.
 */
#include "game/fielding/ground_moves.h"

#include <glm/geometric.hpp>

#include "engine/core/transform.h"

void FaceAlong(engine::Transform& who, glm::vec3 direction) {
  direction.y = 0.0f;
  if (glm::dot(direction, direction) < 1e-10f) return;
  who.set_rotation(engine::Transform::LookRotation(glm::normalize(direction)));
}

void FaceHorizontally(engine::Transform& who, const glm::vec3& point) { FaceAlong(who, point - who.position()); }

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float max_step) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  // From 0 to 10 with a step of 3 this gives 3, and from 9 it gives exactly 10; a zero length
  // never reaches the division.
  if (length <= max_step || length == 0.0f) return to;
  return from + d / length * max_step;
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec3(a.x - b.x, 0.0f, a.z - b.z));
}
