#pragma once
// A rectangular soft-body patch, the practice nets: a Bullet soft body whose nodes hang from pinned edges and
// are pushed aside by a replaceable set of capsules (the ball, a batsman's limbs). The patch lies in its
// object's local x/y plane, centred on the object, top edge at +y; pinned nodes follow the object. The
// capsules push the cloth and feel nothing back; the cloth touches nothing else.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/system_membership.h"
#include "engine/core/weak_ref.h"
#include "engine/physics/physics_world.h"

namespace engine {

class CapsuleCollider;
namespace detail {
struct ClothEntry;
void BuildCloth(PhysicsWorld::Impl& impl, ClothEntry& entry);
void ClothAfterStep(PhysicsWorld::Impl& impl, ClothEntry& entry, float dt);
}  // namespace detail

class Cloth : public Component {
 public:
  enum Edge : std::uint32_t { kTop = 1u << 0, kBottom = 1u << 1, kLeft = 1u << 2, kRight = 1u << 3 };

  Cloth() = default;
  Cloth(const Cloth& other);
  ~Cloth() override;

  // Designer values; changing one while the cloth is live rebuilds it at the next step.
  const glm::vec2& size() const { return size_; }
  void set_size(const glm::vec2& size);  // metres, both positive
  int resolution_x() const { return resolution_x_; }
  int resolution_y() const { return resolution_y_; }
  void set_resolution(int nodes_x, int nodes_y);  // nodes per side, 2 … 128
  std::uint32_t pinned_edges() const { return pinned_edges_; }
  void set_pinned_edges(std::uint32_t edges);
  float stiffness() const { return stiffness_; }
  void set_stiffness(float stiffness);  // 0 … 1
  float mass() const { return mass_; }
  void set_mass(float mass);  // kg for the whole patch, positive
  float damping() const { return damping_; }
  void set_damping(float damping);  // 0 … 1
  // How far from a capsule's surface the cloth is kept.
  float thickness() const { return thickness_; }
  void set_thickness(float thickness);

  // The capsules the cloth collides with, replacing the previous ones. Capsules that are destroyed drop out.
  void SetCapsuleColliders(const std::vector<CapsuleCollider*>& capsules);
  std::vector<CapsuleCollider*> capsule_colliders() const;

  // Node positions in world space, row by row from the top edge, refreshed after every step; before the
  // first step, the flat rest shape.
  const std::vector<glm::vec3>& node_positions() const { return nodes_; }
  int NodeIndex(int x, int y) const { return y * resolution_x_ + x; }
  bool IsPinned(int x, int y) const;
  bool simulated() const { return entry_ != nullptr; }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class PhysicsWorld;
  friend void detail::BuildCloth(PhysicsWorld::Impl& impl, detail::ClothEntry& entry);
  friend void detail::ClothAfterStep(PhysicsWorld::Impl& impl, detail::ClothEntry& entry, float dt);
  void Changed();
  void FillRestShape();

  glm::vec2 size_{2.0f, 2.0f};
  int resolution_x_ = 12;
  int resolution_y_ = 12;
  std::uint32_t pinned_edges_ = kTop;
  float stiffness_ = 0.8f;
  float mass_ = 1.0f;
  float damping_ = 0.05f;
  float thickness_ = 0.02f;
  std::vector<WeakRef<CapsuleCollider>> capsules_;
  std::vector<glm::vec3> nodes_;
  // Runtime links, never copied.
  detail::ClothEntry* entry_ = nullptr;
  SystemMembership<Cloth, PhysicsWorld> physics_;
};

}  // namespace engine
