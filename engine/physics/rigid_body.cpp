/*
 * Stores a body's settings and motion and passes them on to a Bullet body whenever one exists. The
 * setters keep their value in a field and then report the change through physics_, which tests
 * false while the component has not joined a world. State calls look at entry_ and entry_->body
 * instead, since a joined component may still wait for its Bullet body. Until then pushes gather
 * in the stored velocities and pending_angular_impulse_; afterwards they act on the Bullet body
 * and wake it.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The velocities, the pending angular impulse, entry_ and physics_ are left at their defaults, so
// a copy of a moving body starts at rest and outside the world, and must join through its own
// OnActivate.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angular_drag_(other.angular_drag_),
      use_gravity_(other.use_gravity_),
      kinematic_(other.kinematic_),
      continuous_(other.continuous_),
      constraints_(other.constraints_) {}

RigidBody::~RigidBody() = default;

void RigidBody::OnActivate() {
  physics_.Join(*this);
}

void RigidBody::OnDeactivate() { physics_.Leave(); }

void RigidBody::set_mass(float mass) {
  // Written as !(mass > 0) so that NaN is refused too: mass <= 0 would be false for it. AddForce
  // divides by mass_, so a zero must not get in.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("rigid body on '" + object().name() + "': mass must be positive, got " + std::to_string(mass) +
               "; kept " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  if (physics_) physics_->BodyChanged(*this);
}

void RigidBody::set_use_gravity(bool on) {
  if (use_gravity_ == on) return;
  use_gravity_ = on;
  if (physics_) physics_->BodyChanged(*this);
}

void RigidBody::set_kinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // Both the stored and the live velocities are cleared, so no speed from the old mode is left
  // whether or not the Bullet body exists yet.
  velocity_ = glm::vec3(0.0f);
  angular_velocity_ = glm::vec3(0.0f);
  if (entry_ && entry_->body) {
    entry_->body->setLinearVelocity(btVector3(0, 0, 0));
    entry_->body->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (physics_) physics_->BodyChanged(*this);
}

void RigidBody::set_drag(float drag) {
  // NaN and infinity become 0, the rest is clamped: 1.5 is stored as 1, -0.2 as 0.
  drag_ = std::isfinite(drag) ? std::clamp(drag, 0.0f, 1.0f) : 0.0f;
  if (physics_) physics_->BodyChanged(*this);
}

void RigidBody::set_angular_drag(float drag) {
  angular_drag_ = std::isfinite(drag) ? std::clamp(drag, 0.0f, 1.0f) : 0.0f;
  if (physics_) physics_->BodyChanged(*this);
}

void RigidBody::set_continuous(bool on) {
  if (continuous_ == on) return;
  continuous_ = on;
  if (physics_) physics_->BodyChanged(*this);
}

void RigidBody::set_constraints(std::uint32_t constraints) {
  // Bits outside the six axis flags are dropped: 0x41 is stored as 0x01, which freezes position X
  // alone.
  constraints_ = constraints & kFreezeAll;
  if (physics_) physics_->BodyChanged(*this);
}

// Once a Bullet body exists it is the source of truth; velocity_ is not updated by the simulation
// and may be out of date.
glm::vec3 RigidBody::velocity() const {
  if (entry_ && entry_->body) return ToGlm(entry_->body->getLinearVelocity());
  return velocity_;
}

void RigidBody::set_velocity(const glm::vec3& v) {
  if (!Finite(v)) {
    Log::Error("rigid body on '" + object().name() + "': velocity is not a finite vector; ignored");
    return;
  }
  velocity_ = v;
  if (entry_ && entry_->body && !entry_->kinematic) {
    // The linear factor scales each axis, so an axis with factor 0 gets no speed from this call. A
    // zero vector does not wake the body, so stopping a sleeping one leaves it asleep.
    entry_->body->setLinearVelocity(ToBt(v) * entry_->body->getLinearFactor());
    if (v != glm::vec3(0.0f)) entry_->body->activate(true);
  }
}

glm::vec3 RigidBody::angular_velocity() const {
  if (entry_ && entry_->body) return ToGlm(entry_->body->getAngularVelocity());
  return angular_velocity_;
}

void RigidBody::set_angular_velocity(const glm::vec3& w) {
  if (!Finite(w)) {
    Log::Error("rigid body on '" + object().name() + "': angular velocity is not a finite vector; ignored");
    return;
  }
  angular_velocity_ = w;
  if (entry_ && entry_->body && !entry_->kinematic) {
    entry_->body->setAngularVelocity(ToBt(w) * entry_->body->getAngularFactor());
    if (w != glm::vec3(0.0f)) entry_->body->activate(true);
  }
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (kinematic_ || !Finite(force)) return;
  btRigidBody* body = entry_ ? entry_->body.get() : nullptr;
  if (!body) {
    // Not in the world yet (created this frame): the push waits in the velocity it will start with.
    const float dt = object().world().time().fixed_delta_time;
    // Each mode is turned into a velocity change here. With 2 kg and a 0.02 s step, a force of 10
    // N adds 10 / 2 * 0.02 = 0.1 m/s, and an impulse of 10 N s adds 5 m/s.
    switch (mode) {
      case ForceMode::kForce: velocity_ += force / mass_ * dt; break;
      case ForceMode::kAcceleration: velocity_ += force * dt; break;
      case ForceMode::kImpulse: velocity_ += force / mass_; break;
      case ForceMode::kVelocityChange: velocity_ += force; break;
    }
    return;
  }
  // Bullet divides by the mass itself, so the modes that ignore mass multiply by it first: 3 m/s²
  // on 2 kg is passed as 6 N. Forces add up until the next step; impulses change the velocity at
  // once.
  switch (mode) {
    case ForceMode::kForce: body->applyCentralForce(ToBt(force)); break;
    case ForceMode::kAcceleration: body->applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::kImpulse: body->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::kVelocityChange: body->applyCentralImpulse(ToBt(force * mass_)); break;
  }
  body->activate(true);
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& world_point, ForceMode mode) {
  if (kinematic_ || !Finite(force) || !Finite(world_point)) return;
  btRigidBody* body = entry_ ? entry_->body.get() : nullptr;
  if (!body) {
    // The linear part goes through AddForce; only the turning part is worked out below.
    AddForce(force, mode);
    const glm::vec3 arm = world_point - object().transform().position();
    const float dt = object().world().time().fixed_delta_time;
    // 10 N along y, applied 1 m along x from the object's position, gives a torque of 10 N m about
    // z; over a 0.02 s step kForce stores 0.2 N m s.
    const glm::vec3 torque = glm::cross(arm, force);
    switch (mode) {
      case ForceMode::kForce: pending_angular_impulse_ += torque * dt; break;
      case ForceMode::kImpulse: pending_angular_impulse_ += torque; break;
      case ForceMode::kAcceleration: pending_angular_impulse_ += torque * mass_ * dt; break;
      case ForceMode::kVelocityChange: pending_angular_impulse_ += torque * mass_; break;
    }
    return;
  }
  const btVector3 arm = ToBt(world_point) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::kForce: body->applyForce(ToBt(force), arm); break;
    case ForceMode::kAcceleration: body->applyForce(ToBt(force * mass_), arm); break;
    case ForceMode::kImpulse: body->applyImpulse(ToBt(force), arm); break;
    case ForceMode::kVelocityChange: body->applyImpulse(ToBt(force * mass_), arm); break;
  }
  body->activate(true);
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (kinematic_ || !Finite(torque)) return;
  btRigidBody* body = entry_ ? entry_->body.get() : nullptr;
  const float dt = object().world().time().fixed_delta_time;
  if (!body) {
    // Torques and torque impulses are kept as angular impulse, because turning them into a spin
    // takes the inertia, which is not at hand without a Bullet body. The other two modes don't
    // depend on inertia and go straight into the angular velocity.
    switch (mode) {
      case ForceMode::kForce: pending_angular_impulse_ += torque * dt; break;
      case ForceMode::kImpulse: pending_angular_impulse_ += torque; break;
      case ForceMode::kAcceleration: angular_velocity_ += torque * dt; break;
      case ForceMode::kVelocityChange: angular_velocity_ += torque; break;
    }
    return;
  }
  switch (mode) {
    case ForceMode::kForce: body->applyTorque(ToBt(torque)); break;
    case ForceMode::kImpulse: body->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::kAcceleration:
      // Setting the velocity directly bypasses inertia, and also the angular factor, which is
      // therefore applied by hand to keep frozen axes still. The whole step's gain is added at
      // once.
      body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque * dt) * body->getAngularFactor());
      break;
    case ForceMode::kVelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque) * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

void RigidBody::PlaceAt(const glm::vec3& position, const glm::quat& rotation) {
  transform().SetPositionAndRotation(position, rotation);
  // Without an entry there is nothing to mark, and only the transform moves.
  if (entry_) entry_->placed = true;
}

// A body that is not simulated yet counts as awake, so false does not prove that it is moving.
bool RigidBody::IsSleeping() const { return entry_ && entry_->body && entry_->in_world && !entry_->body->isActive(); }

void RigidBody::WakeUp() {
  if (entry_ && entry_->body) entry_->body->activate(true);
}

}  // namespace engine
