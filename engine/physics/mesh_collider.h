#pragma once
// A static triangle mesh: the ground of a stadium, stands, anything that never moves under physics. On a
// rigid body it is refused with an error, since Bullet cannot move a concave mesh as a body.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  // Empty when the mesh is usable, else what is wrong with it.
  std::string Validate() const;
};

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  // A broken mesh (index out of range, incomplete triangle, no triangles) is refused with an error naming the
  // object, and the old mesh kept. Copies of the collider share the triangles.
  bool set_mesh(std::shared_ptr<const TriangleMesh> mesh);

 private:
  bool BuildShape(detail::ShapeBuild& out, const glm::vec3& scale) const override;
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
