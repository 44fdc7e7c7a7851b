#pragma once
#include "engine/physics/collider.h"

namespace engine {

// A capsule along one local axis. The height is the full length, caps included; a height below twice the
// radius makes a sphere.
class CapsuleCollider : public Collider {
 public:
  enum class Axis { kX = 0, kY = 1, kZ = 2 };

  float radius() const { return radius_; }
  float height() const { return height_; }
  Axis axis() const { return axis_; }
  // Radius must be positive and height not negative; bad values are refused with an error.
  void set_radius(float radius);
  void set_height(float height);
  void set_axis(Axis axis);

  // The capsule's inner segment and radius in world space, as its object stands now (the cloth uses this).
  void WorldSegment(glm::vec3& a, glm::vec3& b, float& radius) const;

 private:
  bool BuildShape(detail::ShapeBuild& out, const glm::vec3& scale) const override;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis axis_ = Axis::kY;
};

}  // namespace engine
