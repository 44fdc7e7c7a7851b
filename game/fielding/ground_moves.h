#pragma once
// How the fielders and the keeper turn and run: they face things on the ground plane (a ball in the air must
// not tip a running man over) and move towards a point by at most one step, never past it.
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

// Turns `who` at once so that his forward axis points along `direction` with its height dropped; a direction
// straight up or down (or none) leaves his facing as it is.
void FaceAlong(engine::Transform& who, glm::vec3 direction);
// The same towards a world point, from where `who` stands.
void FaceHorizontally(engine::Transform& who, const glm::vec3& point);

// From `from` towards `to` by at most `max_step`, stopping on `to`.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float max_step);

// Distance on the ground plane, heights ignored.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b);
