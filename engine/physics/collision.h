#pragma once
// What a solid contact reports to both sides. Each side receives its own view: `collider` is its own collider,
// `other` the one it touched, and the normal points from the other collider towards this one.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
  glm::vec3 point{0.0f};   // world position, midway between the two surfaces
  glm::vec3 normal{0.0f};  // from the other collider towards this one
  float separation = 0.0f;  // negative while the two overlap
};

struct Collision {
  Collider* collider = nullptr;  // this side
  Collider* other = nullptr;     // the side that was touched
  RigidBody* other_body = nullptr;  // null when the other collider is static
  std::vector<ContactPoint> contacts;
  glm::vec3 normal{0.0f};  // average contact normal, from the other collider towards this one
  // This side's velocity relative to the other's just before they met (for bodies moved by code, the speed of
  // that move), so a ball dropped on the ground reports a downward relative velocity.
  glm::vec3 relative_velocity{0.0f};
  float impulse = 0.0f;  // total impulse the solver applied to separate them, N s

  SceneObject& other_object() const;
};

}  // namespace engine
