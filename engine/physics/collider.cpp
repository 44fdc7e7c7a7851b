/*
 * Links a collider component to the physics world: activation joins it and deactivation makes it
 * leave. While it is joined, a new centre or material is passed on through ShapeChanged, whereas a
 * new trigger flag makes it leave and join again. Otherwise the setters just store the value.
 */
#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

SceneObject& Collision::other_object() const { return other->object(); }

Collider::Collider(const Collider& other)
    : Component(other), trigger_(other.trigger_), center_(other.center_), material_(other.material_) {}

Collider::~Collider() = default;

void Collider::OnActivate() {
  physics_.Join(*this);
}

void Collider::OnDeactivate() { physics_.Leave(); }

void Collider::set_trigger(bool trigger) {
  if (trigger_ == trigger) return;
  // Stored first, so the collider already carries its new kind when it joins again.
  trigger_ = trigger;
  // A different kind of volume: its contacts so far end, and it joins again as the new kind.
  if (physics_ && entry_) {
    physics_.Leave();
    physics_.Join(*this);
  }
}

void Collider::set_center(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::set_material(const PhysicsMaterial& material) {
  material_ = material;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (physics_ && entry_) physics_->ColliderChanged(*this);
}

RigidBody* Collider::attached_rigidbody() const {
  // A body entry no longer alive counts as no body, so its rb is not handed out.
  return entry_ && entry_->body && entry_->body->alive ? entry_->body->rb : nullptr;
}

bool Collider::BuildShape(detail::ShapeBuild&, const glm::vec3&) const { return false; }

}  // namespace engine
