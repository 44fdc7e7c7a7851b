#pragma once
#include "engine/physics/collider.h"

namespace engine {

// A sphere; a non-uniform object scale uses its largest axis.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  // Must be positive; a bad radius is refused with an error and the old one kept.
  void set_radius(float radius);

 private:
  bool BuildShape(detail::ShapeBuild& out, const glm::vec3& scale) const override;
  float radius_ = 0.5f;
};

}  // namespace engine
