#pragma once
// Internals of the physics layer, shared by its .cpp files only: the Bullet world, what it knows of each
// body, collider and cloth, and the conversions between glm and Bullet. Never include this from game code.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Cloth;

namespace detail {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// A world pose computed in one walk up the parents. The physics layer compares poses it computed itself, so
// a pose it wrote back reads back bit for bit and is never mistaken for a move from code.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};
Pose WorldPose(const Transform& t);
inline bool SamePlacement(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}
inline bool SameScale(const glm::vec3& a, const glm::vec3& b) { return a == b; }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
// The transforms a pose was worked out from, each with its version then. While every one still matches, the
// pose would come out the same, so a resting collider costs a walk up its parents and nothing more.
class PoseStamp {
 public:
  bool Matches(const Transform& t) const {
    std::size_t i = 0;
    for (const Transform* p = &t; p; p = p->parent(), ++i) {
      if (i >= links_.size() || links_[i].transform != p || links_[i].version != p->version()) return false;
    }
    return i == links_.size();
  }
  void Take(const Transform& t) {
    links_.clear();
    for (const Transform* p = &t; p; p = p->parent()) links_.push_back(Link{p, p->version()});
  }
  void Clear() { links_.clear(); }

 private:
  struct Link {
    const Transform* transform;
    std::uint64_t version;
  };
  std::vector<Link> links_;
};

// The collider's own frame: its object's pose moved by the scaled centre offset.
btTransform ColliderFrame(const Pose& object_pose, const glm::vec3& center);

// Broadphase groups. Which groups meet is the table in physics_world.cpp.
enum Group : int {
  kGroupStatic = 1 << 0,         // solids without a body
  kGroupDynamic = 1 << 1,        // dynamic bodies
  kGroupKinematic = 1 << 2,      // kinematic bodies
  kGroupStaticTrigger = 1 << 3,  // triggers without a body
  kGroupBodyTrigger = 1 << 4,    // triggers that move with a body
  kGroupCloth = 1 << 5,          // cloths collide only with their own capsules, outside Bullet
};
int MaskFor(int group);

struct ShapeBuild {
  std::unique_ptr<btTriangleMesh> mesh;  // a mesh shape's triangles, declared first so they outlive it
  std::unique_ptr<btCollisionShape> shape;
  bool static_only = false;
};

struct BodyEntry;

enum class EntryKind : std::uint8_t { kNone, kSolidOnBody, kStaticSolid, kTrigger };

// What a Bullet collision object's user index says it belongs to.
constexpr int kOwnerBody = 0x5101;
constexpr int kOwnerCollider = 0x5102;

struct ColliderEntry {
  Collider* collider = nullptr;
  std::uint32_t id = 0;
  bool alive = true;
  bool dirty = true;  // shape or attachment to rebuild before the next step
  EntryKind kind = EntryKind::kNone;
  BodyEntry* body = nullptr;  // the body it moves with, if any
  ShapeBuild shape;
  glm::vec3 built_scale{1.0f};
  std::unique_ptr<btCollisionObject> object;  // static solids and triggers have their own
  int group = 0;
  int child_index = -1;     // solids on a body: index in the body's compound
  btTransform local;        // solids on a body: frame relative to the body
  bool on_body_object = false;  // solids on a body: sits on the body's own object
  Pose synced;              // own objects: the object pose last pushed to Bullet
  PoseStamp pushed;         // what its pose (own objects) or frame on its body (solids) was last pushed from
  btTransform prev_world;   // own objects: pose at the previous step's contact test
  btTransform cur_world;    // own objects: pose at this step's contact test
  bool has_prev = false;
  bool asleep_before_step = false;  // own objects: as the last step began
  float min_extent = 0.0f;  // smallest edge of the shape's bounds: moves beyond half of it are swept
  float bound_radius = 0.0f;
  bool convex = false;
  bool sphere = false;
  std::vector<const Transform*> chain;  // parents when attached: re-parenting means attaching again
};

struct BodyEntry {
  RigidBody* rb = nullptr;
  std::uint32_t id = 0;
  bool alive = true;
  bool dirty = true;
  bool in_world = false;
  bool kinematic = false;
  bool ccd = false;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCompoundShape> empty;  // stands in while a body has no solid collider
  std::vector<ColliderEntry*> solids;
  int group = 0;
  Pose synced;
  PoseStamp pushed;  // what synced was last checked against
  btTransform prev_world;
  btTransform cur_world;
  bool has_prev = false;
  bool asleep_before_step = false;  // as the last step began
  bool teleported = false;  // moved by code since the last step
  bool placed = false;      // moved by PlaceAt: no sweep
  btVector3 report_velocity{0, 0, 0};  // what contacts report as this body's velocity this step
};

struct ClothEntry {
  Cloth* cloth = nullptr;
  std::unique_ptr<btSoftBody> soft;
  std::vector<int> pinned;                 // node indices held in place
  std::vector<glm::vec3> pinned_local;     // their rest positions in the cloth's local space
  Pose synced;
  bool dirty = true;
  // Where each colliding capsule stood at the last step, so a fast one pushes the cloth along its path.
  struct CapsuleTrack {
    const void* capsule;
    glm::vec3 a, b;
  };
  std::vector<CapsuleTrack> tracks;
};

// Bullet's world without its predictive contacts: they stop a fast body at a gap and lose most of its bounce
// (a cricket ball dropped from 2 m came back 7 cm). Continuous collision still clamps the motion at the first
// hit, and the next step's ordinary contact bounces it with the full restitution.
class SimulationWorld : public btSoftRigidDynamicsWorld {
 public:
  using btSoftRigidDynamicsWorld::btSoftRigidDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

class PairFilter : public btOverlapFilterCallback {
 public:
  PairFilter() { layer_masks.fill(~std::uint32_t{0}); }
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  // Bit b of layer_masks[a]: layers a and b meet.
  std::array<std::uint32_t, SceneObject::kLayers> layer_masks;
};

// The surface of a collider that has none of its own, and how two surfaces combine (their average; each
// child of a compound body keeps its own). The combination rules are Bullet's process-wide hooks.
const PhysicsMaterial& DefaultMaterial();
void InstallSurfaceRules();

// The body a collision object moves with, or null.
const BodyEntry* OwnerBody(const btCollisionObject* object);
// The collider a contact on this object at this child index belongs to.
ColliderEntry* ColliderOf(const btCollisionObject* object, int child_index);
// The layer of the object a collision object stands for.
int LayerOf(const btCollisionObject* object);

}  // namespace detail

struct PhysicsWorld::Impl {
  explicit Impl(World& w);
  ~Impl();

  World& world;
  std::unique_ptr<btSoftBodyRigidBodyCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<detail::SimulationWorld> dynamics;
  detail::PairFilter filter;

  std::vector<std::unique_ptr<detail::BodyEntry>> bodies;
  std::vector<std::unique_ptr<detail::ColliderEntry>> colliders;
  std::vector<std::unique_ptr<detail::ClothEntry>> cloths;
  // Removed while contacts were being delivered: freed once nothing can point at them.
  std::vector<std::unique_ptr<detail::BodyEntry>> retired_bodies;
  std::vector<std::unique_ptr<detail::ColliderEntry>> retired_colliders;

  detail::ContactTracker contacts;
  std::uint32_t next_id = 1;
  std::uint64_t steps = 0;
  std::uint64_t simulation_ticks = 0;  // of the world's profile clock in stepSimulation, while the world profiles
  bool attach_all = false;  // a body came or went: every collider looks for its body again
  float last_dt = 0.02f;

  void Flush();
  void PushPoses(bool stepping);
  bool PoseUnchanged(const detail::BodyEntry& b) const;
  void PushBodyPose(detail::BodyEntry& b);
  void WriteBack();
  void FreeRetired();

  void RebuildCollider(detail::ColliderEntry& e);
  void DetachCollider(detail::ColliderEntry& e);
  void RebuildBody(detail::BodyEntry& b);
  void RemoveBodyFromWorld(detail::BodyEntry& b);
  void ApplyBodySettings(detail::BodyEntry& b);
  RigidBody* FindBodyFor(const Collider& c, std::vector<const Transform*>* chain) const;
  bool ChainChanged(const detail::ColliderEntry& e) const;
  detail::BodyEntry* EntryOf(RigidBody* rb) const;
};

}  // namespace engine

namespace engine::detail {

// Cloth lifecycle, in cloth.cpp.
void BuildCloth(PhysicsWorld::Impl& impl, ClothEntry& entry);
void DestroyCloth(PhysicsWorld::Impl& impl, ClothEntry& entry);
void ClothBeforeStep(PhysicsWorld::Impl& impl, ClothEntry& entry);
void ClothAfterStep(PhysicsWorld::Impl& impl, ClothEntry& entry, float dt);

}  // namespace engine::detail
