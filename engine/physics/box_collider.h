#pragma once
#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

// A box of the given full size, centred on center() in its object's local space.
class BoxCollider : public Collider {
 public:
  const glm::vec3& size() const { return size_; }
  // Every edge must be positive; a bad size is refused with an error and the old one kept.
  void set_size(const glm::vec3& size);

 private:
  bool BuildShape(detail::ShapeBuild& out, const glm::vec3& scale) const override;
  glm::vec3 size_{1.0f};
};

}  // namespace engine
