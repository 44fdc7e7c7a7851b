/*
 * Measures and checks a mesh from its arrays as they stand, caching nothing, so builders may
 * change them between calls. The vertex arrays run in parallel, one index naming the same vertex
 * in each: AddVertex keeps them in step, and Valid catches edits that did not.
 */
#include "engine/render/mesh.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Returns false whatever the reason, so a check can report and leave in one statement.
bool Fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

}  // namespace

std::size_t Mesh::triangle_count() const {
  std::size_t count = 0;
  // Whole triangles only: 7 indices count as 2.
  for (const auto& submesh : submeshes) count += submesh.size() / 3;
  return count;
}

MeshBounds Mesh::Bounds() const {
  if (positions.empty()) return {};
  // Starting from a real vertex keeps the origin out of the box; a mesh spanning x 5 to 7 would
  // otherwise get 0 to 7.
  MeshBounds bounds{positions.front(), positions.front()};
  for (const glm::vec3& p : positions) {
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
  return bounds;
}

bool Mesh::Valid(std::string* why) const {
  const std::size_t count = positions.size();
  // Has to come first, since the loop below indexes all three arrays by the position count.
  if (normals.size() != count || uvs.size() != count) {
    return Fail(why, "mesh '" + name + "' has " + std::to_string(count) + " positions, " +
                         std::to_string(normals.size()) + " normals and " + std::to_string(uvs.size()) + " uvs");
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Tested before the length, because a NaN length would compare false below and pass.
    if (!Finite(positions[i]) || !Finite(normals[i]) || !Finite(uvs[i])) {
      return Fail(why, "mesh '" + name + "' vertex " + std::to_string(i) + " has a value that is not finite");
    }
    const float length = glm::length(normals[i]);
    if (std::abs(length - 1.0f) > 1e-3f) {
      return Fail(
          why, "mesh '" + name + "' normal " + std::to_string(i) + " has length " + std::to_string(length) + ", not 1");
    }
  }
  for (std::size_t s = 0; s < submeshes.size(); ++s) {
    const auto& indices = submeshes[s];
    if (indices.size() % 3 != 0) {
      return Fail(why, "mesh '" + name + "' submesh " + std::to_string(s) + " has " + std::to_string(indices.size()) +
                           " indices, not a multiple of 3");
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
      // Without vertices every index fails here, so such a mesh is valid only if its submeshes are
      // empty.
      if (indices[i] >= count) {
        return Fail(why, "mesh '" + name + "' submesh " + std::to_string(s) + " index " + std::to_string(i) + " is " +
                             std::to_string(indices[i]) + ", out of range for " + std::to_string(count) + " vertices");
      }
    }
  }
  return true;
}

std::uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  positions.push_back(position);
  normals.push_back(normal);
  uvs.push_back(uv);
  // The index counts within this mesh, from 0; no submesh refers to the vertex until the caller
  // adds it to one.
  return static_cast<std::uint32_t>(positions.size() - 1);
}

}  // namespace engine
