/*
 * Vets triangle meshes and turns an accepted one into a Bullet BVH shape. set_mesh stores a mesh
 * only when Validate returns an empty string, and BuildShape relies on that when it indexes the
 * vertices without a check.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_internal.h"

namespace engine {

std::string TriangleMesh::Validate() const {
  if (indices.empty()) return "it has no triangles";
  if (indices.size() % 3 != 0) return "its index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  // An index equal to the vertex count is already out of range: with 4 vertices the last usable
  // index is 3.
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + " but there are only " +
             std::to_string(vertices.size()) + " vertices";
    }
  }
  for (const glm::vec3& v : vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not finite";
  }
  return {};
}

bool MeshCollider::set_mesh(std::shared_ptr<const TriangleMesh> mesh) {
  const std::string problem = mesh ? mesh->Validate() : std::string("it is missing");
  if (!problem.empty()) {
    Log::Error("mesh collider on '" + object().name() + "': the mesh is refused because " + problem);
    return false;
  }
  mesh_ = std::move(mesh);
  ShapeChanged();
  return true;
}

bool MeshCollider::BuildShape(detail::ShapeBuild& out, const glm::vec3& scale) const {
  if (!mesh_) return false;
  auto triangles = std::make_unique<btTriangleMesh>(true, false);
  const auto& v = mesh_->vertices;
  const auto& idx = mesh_->indices;
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    // The scale is baked into the corners here, so a new scale needs a new build.
    triangles->addTriangle(detail::ToBt(v[idx[i]] * scale), detail::ToBt(v[idx[i + 1]] * scale),
                           detail::ToBt(v[idx[i + 2]] * scale));
  }
  // The BVH shape refers to these triangles instead of copying them, so out.mesh must own them for
  // as long as the shape lives.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  out.mesh = std::move(triangles);
  out.static_only = true;
  return true;
}

}  // namespace engine
