#include "engine/physics/box_collider.h"

#include <algorithm>

#include "engine/physics/physics_internal.h"
#include "engine/physics/shape_checks.h"

namespace engine {

void BoxCollider::set_size(const glm::vec3& size) {
  const float smallest = std::min({size.x, size.y, size.z});
  if (!detail::CheckPositive(*this, "box collider size", smallest, std::min({size_.x, size_.y, size_.z}))) return;
  size_ = size;
  ShapeChanged();
}

bool BoxCollider::BuildShape(detail::ShapeBuild& out, const glm::vec3& scale) const {
  const glm::vec3 half = 0.5f * size_ * detail::AbsScale(scale);
  const float smallest = std::min({half.x, half.y, half.z});
  if (!(smallest > 0)) return false;
  auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
  // Bullet keeps its margin inside the box; a thin box needs a thinner margin to keep its shape.
  box->setMargin(std::min(btScalar(0.04), smallest * btScalar(0.2)));
  out.shape = std::move(box);
  return true;
}

}  // namespace engine
