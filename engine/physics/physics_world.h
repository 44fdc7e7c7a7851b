#pragma once
// The physics system of a world: a Bullet soft/rigid dynamics world stepped exactly once per fixed step
// (0.02 s), so it halts with the time scale at 0. Each step:
//   1. bodies, colliders and cloths registered or changed since the last step are (re)built;
//   2. transforms moved by code are pushed in (teleports for dynamic bodies, poses for kinematic ones,
//      static colliders and triggers that moved);
//   3. one Bullet step;
//   4. dynamic bodies are written back to their transforms;
//   5. contacts: trigger enter/exit and collision enter, found from Bullet's contacts and from swept tests of
//      everything that moved further than its own size, so a 40 m/s ball cannot slip through a 5 cm trigger;
//      delivered to both sides after the step.
// Contact tests run at the poses the step starts from, so a contact Bullet finds while integrating is heard
// after the following step at the latest; moves made by code (teleports) are seen by the very next step.
// Components reach it through World::GetSystem<PhysicsWorld>(); it lives as long as its world.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/system.h"

namespace engine {

class World;
class Collider;
class RigidBody;
class Cloth;

struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* body = nullptr;  // null for a static collider
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

enum class QueryTriggers { kIgnore, kCollide };

class PhysicsWorld : public System {
 public:
  const char* name() const override { return "physics"; }
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static constexpr float kGravity = 9.81f;

  int order() const override { return -100; }  // before animation and cameras read the transforms
  void OnFixedStep(float dt) override;
  unsigned hooks() const override { return kFixedStepHook; }

  glm::vec3 gravity() const;
  void set_gravity(const glm::vec3& g);

  // Whether colliders on objects of layers a and b meet at all (both ways; every pair does at first). A change
  // holds for colliders that come near each other from then on, so a scene sets its layers up as it is built.
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // The nearest collider along a ray (direction need not be normalised), as the scene stands now.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                                    QueryTriggers triggers = QueryTriggers::kIgnore,
                                    const RigidBody* ignore = nullptr);
  // The same for a sphere swept along the ray; the distance is how far its centre travelled.
  std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float max_distance, QueryTriggers triggers = QueryTriggers::kIgnore,
                                       const RigidBody* ignore = nullptr);

  std::size_t body_count() const;
  std::size_t collider_count() const;
  std::uint64_t step_count() const;
  // Wall seconds spent inside the physics library's own step, counted only while the world profiles: what
  // the rest of the frame is measured against.
  double simulation_seconds() const;

  // Called by the components (Add and Remove through their SystemMembership).
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void BodyChanged(RigidBody& body);  // mass, kinematic, continuous, constraints
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void ColliderChanged(Collider& collider);  // shape, trigger flag or material
  void Add(Cloth& cloth);
  void Remove(Cloth& cloth);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
