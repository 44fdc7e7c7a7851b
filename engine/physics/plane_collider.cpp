#include "engine/physics/plane_collider.h"

#include "engine/physics/physics_internal.h"

namespace engine {

bool PlaneCollider::BuildShape(detail::ShapeBuild& out, const glm::vec3&) const {
  // The collider's frame already sits at the centre and faces the object's up axis.
  out.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
  out.static_only = true;
  return true;
}

}  // namespace engine
