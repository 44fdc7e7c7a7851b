#pragma once
#include "engine/physics/collider.h"

namespace engine {

// An endless static plane through center(), facing its object's up axis. Static only.
class PlaneCollider : public Collider {
 private:
  bool BuildShape(detail::ShapeBuild& out, const glm::vec3& scale) const override;
};

}  // namespace engine
