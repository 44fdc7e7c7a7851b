#pragma once
// A body moved by the physics world. Its colliders are those on its own object and on children that have no
// body of their own. 1 unit = 1 m, y up, gravity 9.81 m/s².
//
// Moving the object's transform from code teleports the body: the next physics step starts from there, its
// velocity kept, and the path it jumped along still reports the triggers (and, with continuous collision, the
// solids) it crossed, so scripted flights record their contacts. PlaceAt moves it without that sweep.
// A kinematic body follows its transform every step (parented to a moving hand, it goes with the hand) and is
// never written back, so it cannot drift from where its parents put it.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/system_membership.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyEntry;
}

class RigidBody : public Component {
 public:
  enum class ForceMode {
    kForce,           // N, spread over the next step
    kImpulse,         // N s, at once
    kVelocityChange,  // m/s, at once, whatever the mass
    kAcceleration,    // m/s², over the next step, whatever the mass
  };
  // Axes held still, in world space.
  enum Constraint : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
  };

  RigidBody() = default;
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  // Designer values.
  float mass() const { return mass_; }
  void set_mass(float mass);  // kg, positive; a bad value is refused with an error
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool on);
  bool is_kinematic() const { return kinematic_; }
  // Kinematic bodies are moved only by their transform. Switching either way stops the body.
  void set_kinematic(bool kinematic);
  // Velocity loss per second: v *= (1 - drag)^dt. Clamped to 0 … 1.
  float drag() const { return drag_; }
  void set_drag(float drag);
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float drag);
  // Continuous collision against solids for fast bodies. Bodies whose only solid is a sphere of at most
  // 0.25 m radius get it anyway: a cricket ball is always small and fast.
  bool continuous() const { return continuous_; }
  void set_continuous(bool on);
  std::uint32_t constraints() const { return constraints_; }
  void set_constraints(std::uint32_t constraints);

  // State.
  glm::vec3 velocity() const;
  void set_velocity(const glm::vec3& v);
  glm::vec3 angular_velocity() const;  // rad/s, world space
  void set_angular_velocity(const glm::vec3& w);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::kForce);
  void AddImpulse(const glm::vec3& impulse) { AddForce(impulse, ForceMode::kImpulse); }
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& world_point, ForceMode mode = ForceMode::kForce);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::kForce);
  // Moves the body without sweeping the path for contacts (a placement, not a motion).
  void PlaceAt(const glm::vec3& position, const glm::quat& rotation);
  bool IsSleeping() const;
  void WakeUp();

  bool in_world() const { return entry_ != nullptr; }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool kinematic_ = false;
  bool continuous_ = false;
  std::uint32_t constraints_ = kFreezeNone;
  // Held while out of the world, applied when the body enters it.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angular_velocity_{0.0f};
  glm::vec3 pending_angular_impulse_{0.0f};
  // Runtime links, never copied.
  detail::BodyEntry* entry_ = nullptr;
  SystemMembership<RigidBody, PhysicsWorld> physics_;
};

}  // namespace engine
