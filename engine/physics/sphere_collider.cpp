/*
 * Checks a sphere's radius and builds its Bullet shape from that radius and the object's scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/physics/physics_internal.h"
#include "engine/physics/shape_checks.h"

namespace engine {

void SphereCollider::set_radius(float radius) {
  if (!detail::CheckPositive(*this, "sphere collider radius", radius, radius_)) return;
  radius_ = radius;
  ShapeChanged();
}

bool SphereCollider::BuildShape(detail::ShapeBuild& out, const glm::vec3& scale) const {
  const glm::vec3 s = detail::AbsScale(scale);
  // Radius 0.5 with scale (1, -3, 2) gives 1.5; a scale of zero on all axes builds nothing.
  const float r = radius_ * std::max({s.x, s.y, s.z});
  if (!(r > 0)) return false;
  out.shape = std::make_unique<btSphereShape>(r);
  return true;
}

}  // namespace engine
