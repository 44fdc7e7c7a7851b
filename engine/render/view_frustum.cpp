#include "engine/render/view_frustum.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
  // Rows of the matrix: a point is inside when -w <= x, y, z <= w in clip space.
  const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                            {m[0][1], m[1][1], m[2][1], m[3][1]},
                            {m[0][2], m[1][2], m[2][2], m[3][2]},
                            {m[0][3], m[1][3], m[2][3], m[3][3]}};
  for (int axis = 0; axis < 3; ++axis) {
    planes_[2 * axis] = row[3] + row[axis];
    planes_[2 * axis + 1] = row[3] - row[axis];
  }
}

bool ViewFrustum::Sees(const MeshBounds& local, const glm::mat4& pose) const {
  // The box's centre and half-extents in the world; the extents grow to hold the box however the pose turns it.
  const glm::vec3 centre = glm::vec3(pose * glm::vec4((local.min + local.max) * 0.5f, 1.0f));
  const glm::vec3 half = (local.max - local.min) * 0.5f;
  const glm::mat3 turn(pose);
  glm::mat3 size;
  for (int c = 0; c < 3; ++c) size[c] = glm::abs(turn[c]);
  const glm::vec3 extent = size * half;
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    if (glm::dot(n, centre) + p.w < -glm::dot(glm::abs(n), extent)) return false;
  }
  return true;
}

}  // namespace engine
