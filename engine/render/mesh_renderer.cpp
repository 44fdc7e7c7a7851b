/*
 * Picks the material for each slot, ties membership of the render system to activation, and builds
 * the matrix that stands a billboard upright and turns it to the eye.
 */
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

MeshRenderer::~MeshRenderer() = default;

const Material& MeshRenderer::MaterialFor(std::size_t slot) const {
  static const Material kPlain{};
  if (materials.empty()) return kPlain;
  return materials[slot < materials.size() ? slot : materials.size() - 1];
}

void MeshRenderer::OnActivate() { system_.Join(*this); }

void MeshRenderer::OnDeactivate() { system_.Leave(); }

glm::mat4 FacingCamera(const glm::mat4& pose, glm::vec3 eye) {
  const glm::vec3 at(pose[3]);
  glm::vec3 forward = eye - at;
  forward.y = 0.0f;
  const float length = glm::length(forward);
  // Checked before the division: with the eye straight above or below there is no horizontal
  // direction to normalise.
  if (length < 1e-5f) return pose;
  forward /= length;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  // Both inputs are unit length and perpendicular, so this needs no normalising: forward (0, 0, 1)
  // gives right (1, 0, 0).
  const glm::vec3 right = glm::cross(up, forward);
  const float sx = glm::length(glm::vec3(pose[0])), sy = glm::length(glm::vec3(pose[1])),
              sz = glm::length(glm::vec3(pose[2]));
  glm::mat4 facing(1.0f);
  facing[0] = glm::vec4(right * sx, 0.0f);
  facing[1] = glm::vec4(up * sy, 0.0f);
  facing[2] = glm::vec4(forward * sz, 0.0f);
  facing[3] = pose[3];
  return facing;
}

}  // namespace engine
