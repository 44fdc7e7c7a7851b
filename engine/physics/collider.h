#pragma once
// The base of every collision volume. A collider belongs to the nearest active RigidBody on its own object or
// up its parents (several colliders of one body form a compound); without one it is static. A trigger reports
// overlaps instead of pushing things apart.
//
// Contacts go to every active component on the collider's object and, when the collider sits on a child of
// its body's object, also to the components on the body's object, each call carrying the other collider.
// A collider that is switched off, or whose object is deactivated or destroyed, while it overlaps a trigger
// reports the exit to the other side only: its own side is the one that acted.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/system_membership.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct ColliderEntry;
struct ShapeBuild;
}  // namespace detail

// Surface values. Two touching colliders use the average of their values.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;  // 0 no bounce … 1 keeps its speed
};

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  bool is_trigger() const { return trigger_; }
  void set_trigger(bool trigger);
  // Offset of the volume in its object's local space.
  const glm::vec3& center() const { return center_; }
  void set_center(const glm::vec3& center);
  const PhysicsMaterial& material() const { return material_; }
  void set_material(const PhysicsMaterial& material);

  // The body this collider moves with; null for a static collider or one not in the physics world.
  RigidBody* attached_rigidbody() const;
  // True while the physics world knows this collider (enabled, object active in a live scene).
  bool in_world() const { return entry_ != nullptr; }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  // Subclasses call this whenever a value that shapes the volume changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  // Builds the Bullet shape at the given world scale; false when this collider has no 3D shape. Static-only
  // shapes (meshes, planes) say so in the build.
  virtual bool BuildShape(detail::ShapeBuild& out, const glm::vec3& scale) const;

  bool trigger_ = false;
  glm::vec3 center_{0.0f};
  PhysicsMaterial material_;
  // Runtime links, never copied.
  detail::ColliderEntry* entry_ = nullptr;
  SystemMembership<Collider, PhysicsWorld> physics_;
};

}  // namespace engine
