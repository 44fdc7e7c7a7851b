/*
 * Holds a capsule's radius, height and axis and derives from them both the Bullet shape and the
 * world-space segment. Both go through Dimensions, so they agree on size at any scale. An accepted
 * setter value is followed by ShapeChanged.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/physics/physics_internal.h"
#include "engine/physics/shape_checks.h"

namespace engine {

namespace {

// Radius and length of the straight part, at this scale.
void Dimensions(float radius, float height, int axis, const glm::vec3& scale, float& r, float& straight) {
  const glm::vec3 s = detail::AbsScale(scale);
  // The radius grows with the larger of the two scales across the axis. Radius 0.5, height 2, axis
  // Y and scale (1, 2, 3) give r 1.5 and a straight part of 4 - 3 = 1.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  r = radius * across;
  straight = std::max(0.0f, height * s[axis] - 2.0f * r);
}

}  // namespace

void CapsuleCollider::set_radius(float radius) {
  if (!detail::CheckPositive(*this, "capsule collider radius", radius, radius_)) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::set_height(float height) {
  // Zero is allowed and gives a sphere. The negated comparison also refuses NaN.
  if (!(height >= 0) || !std::isfinite(height)) {
    detail::CheckPositive(*this, "capsule collider height", -1.0f, height_);
    return;
  }
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::set_axis(Axis axis) {
  axis_ = axis;
  ShapeChanged();
}

bool CapsuleCollider::BuildShape(detail::ShapeBuild& out, const glm::vec3& scale) const {
  float r, straight;
  Dimensions(radius_, height_, static_cast<int>(axis_), scale, r, straight);
  if (!(r > 0)) return false;
  // Bullet's capsules take the length between the cap centres, not the full height.
  switch (axis_) {
    case Axis::kX: out.shape = std::make_unique<btCapsuleShapeX>(r, straight); break;
    case Axis::kY: out.shape = std::make_unique<btCapsuleShape>(r, straight); break;
    case Axis::kZ: out.shape = std::make_unique<btCapsuleShapeZ>(r, straight); break;
  }
  return true;
}

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const {
  const detail::Pose pose = detail::WorldPose(transform());
  float straight;
  Dimensions(radius_, height_, static_cast<int>(axis_), pose.scale, radius, straight);
  // Rotated but not scaled below, because Dimensions has already applied the scale.
  glm::vec3 along(0.0f);
  along[static_cast<int>(axis_)] = 0.5f * straight;
  const glm::vec3 centre = pose.position + pose.rotation * (pose.scale * center());
  a = centre - pose.rotation * along;
  b = centre + pose.rotation * along;
}

}  // namespace engine
