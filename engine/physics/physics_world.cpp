/*
 * Runs a Bullet simulation for the scene's rigid bodies, colliders and cloths, and keeps the poses
 * of both sides in agreement. Registering a component creates an entry for it, and Flush later
 * turns dirty entries into Bullet objects, colliders first because rebuilding one can mark its
 * body dirty. Solid colliders under a body become part of that body's shape, while static solids
 * and triggers get a collision object of their own. A fixed step flushes, pushes changed
 * transforms into Bullet, simulates, writes moved bodies back to the scene, then updates cloths
 * and contacts. The synced poses and pushed snapshots in the entries separate changes made by the
 * scene from motion that Bullet produced itself.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"

namespace engine {

namespace detail {
namespace {

bool RotationMoved(glm::quat q, const glm::quat& r) {
  // q and -q are the same rotation, so q is flipped into r's half before comparing; otherwise an
  // unmoved body could look as if it had turned.
  if (glm::dot(q, r) < 0) q = -q;
  constexpr float kTolerance = 1e-6f;
  return std::abs(q.x - r.x) > kTolerance || std::abs(q.y - r.y) > kTolerance || std::abs(q.z - r.z) > kTolerance ||
         std::abs(q.w - r.w) > kTolerance;
}

// The collider's frame relative to its body's object (which has no scale in Bullet).
btTransform RelativeFrame(const Pose& body_pose, const ColliderEntry& e) {
  const Collider& c = *e.collider;
  // On the body's own object there is no relative rotation, only the centre offset. The scale is
  // applied here because the Bullet body carries none: scale 2 with centre (0, 1, 0) gives an
  // offset of (0, 2, 0).
  if (e.on_body_object) return btTransform(btQuaternion::getIdentity(), ToBt(body_pose.scale * c.center()));
  const Pose pose = WorldPose(c.transform());
  const glm::quat inv = glm::inverse(body_pose.rotation);
  const glm::quat rel_rot = inv * pose.rotation;
  // The first term is the vector between the two objects turned into the body's axes. The second
  // adds the collider's own centre, scaled by its object and turned by the relative rotation.
  const glm::vec3 rel_pos = inv * (pose.position - body_pose.position) + rel_rot * (pose.scale * c.center());
  return btTransform(ToBt(rel_rot), ToBt(rel_pos));
}

std::string NameOf(const Component& c) { return "'" + c.object().name() + "'"; }

}  // namespace

}  // namespace detail

using namespace detail;

// ---- the Bullet world ----------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(World& w) : world(w) {
  config = std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<SimulationWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  dynamics->setGravity(btVector3(0, -PhysicsWorld::kGravity, 0));
  btSoftBodyWorldInfo& info = dynamics->getWorldInfo();
  info.m_gravity = btVector3(0, -PhysicsWorld::kGravity, 0);
  info.air_density = 1.2f;
  info.m_sparsesdf.Initialize();
  dynamics->getPairCache()->setOverlapFilterCallback(&filter);
  // Bullet then refreshes bounds only for active objects, which is why PushPoses calls
  // updateSingleAabb itself after moving a collider's object.
  dynamics->setForceUpdateAllAabbs(false);
  InstallSurfaceRules();
}

PhysicsWorld::Impl::~Impl() {
  // Everything leaves the Bullet world before it goes; components still holding links forget them.
  for (auto& c : cloths) {
    DestroyCloth(*this, *c);
    c->cloth->entry_ = nullptr;
    c->cloth->physics_.Forget();
  }
  for (auto& e : colliders) {
    // Only static solids and triggers own an object; a solid on a body leaves the world with the
    // body below.
    if (e->object) dynamics->removeCollisionObject(e->object.get());
    e->collider->entry_ = nullptr;
    e->collider->physics_.Forget();
  }
  for (auto& b : bodies) {
    RemoveBodyFromWorld(*b);
    b->rb->entry_ = nullptr;
    b->rb->physics_.Forget();
  }
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(impl_->dynamics->getGravity()); }
void PhysicsWorld::set_gravity(const glm::vec3& g) {
  impl_->dynamics->setGravity(ToBt(g));
  // Soft bodies read gravity from their own world info, so both copies must be changed together.
  impl_->dynamics->getWorldInfo().m_gravity = ToBt(g);
}

std::size_t PhysicsWorld::body_count() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::collider_count() const { return impl_->colliders.size(); }
std::uint64_t PhysicsWorld::step_count() const { return impl_->steps; }
double PhysicsWorld::simulation_seconds() const {
  // The ticks are added up only in steps run while the world is profiling, so this stays at zero
  // if profiling was never on.
  return impl_->world.profile_clock().Seconds(impl_->simulation_ticks);
}

// ---- registration --------------------------------------------------------------------------------------

BodyEntry* PhysicsWorld::Impl::EntryOf(RigidBody* rb) const { return rb ? rb->entry_ : nullptr; }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= SceneObject::kLayers || b >= SceneObject::kLayers) {
    Log::Error("physics layers " + std::to_string(a) + " and " + std::to_string(b) + " are not both of 0 to " +
               std::to_string(SceneObject::kLayers - 1));
    return;
  }
  auto& masks = impl_->filter.layer_masks;
  const auto set = [&](int x, int y) {
    auto& m = masks[static_cast<std::size_t>(x)];
    // Bit y of mask x says whether layer x meets layer y. It is set in both directions below, so
    // layers 3 and 5 put bit 5 in mask 3 and bit 3 in mask 5, and LayersCollide gives the same
    // answer for either order.
    m = collide ? (m | (1u << y)) : (m & ~(1u << y));
  };
  set(a, b);
  set(b, a);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= SceneObject::kLayers || b >= SceneObject::kLayers) return false;
  return (impl_->filter.layer_masks[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::Add(RigidBody& rb) {
  if (rb.entry_) return;
  auto e = std::make_unique<BodyEntry>();
  e->rb = &rb;
  e->id = impl_->next_id++;
  rb.entry_ = e.get();
  impl_->bodies.push_back(std::move(e));
  // Colliders already registered below this object may now belong to it, so the next Flush looks
  // up the body of every collider that is not already due for a rebuild.
  impl_->attach_all = true;
}

void PhysicsWorld::Remove(RigidBody& rb) {
  Impl& m = *impl_;
  BodyEntry* e = rb.entry_;
  if (!e) return;
  if (e->body && !e->kinematic) {
    // The component keeps the motion, so a body switched off and on again carries on.
    rb.velocity_ = ToGlm(e->body->getLinearVelocity());
    rb.angular_velocity_ = ToGlm(e->body->getAngularVelocity());
  }
  m.RemoveBodyFromWorld(*e);
  // This covers triggers riding on the body as well as its solids. Marked dirty, they are rebuilt
  // at the next Flush, under a body further up or as static colliders.
  for (auto& c : m.colliders) {
    if (c->body == e) {
      m.DetachCollider(*c);
      c->dirty = true;
    }
  }
  e->solids.clear();
  e->alive = false;
  rb.entry_ = nullptr;
  auto it = std::find_if(m.bodies.begin(), m.bodies.end(), [&](const auto& b) { return b.get() == e; });
  // The entry is retired rather than destroyed, because contact delivery may be running and still
  // refer to it.
  m.retired_bodies.push_back(std::move(*it));
  m.bodies.erase(it);
  m.attach_all = true;
  m.FreeRetired();
}

void PhysicsWorld::BodyChanged(RigidBody& rb) {
  BodyEntry* e = rb.entry_;
  if (!e) return;
  // Switching between kinematic and dynamic also changes the collision group, which Bullet takes
  // when the body is added, so that needs a full rebuild. Other settings go straight to the live
  // body.
  if (!e->body || e->dirty || e->kinematic != rb.is_kinematic()) {
    e->dirty = true;
    return;
  }
  impl_->ApplyBodySettings(*e);
}

void PhysicsWorld::Add(Collider& c) {
  if (c.entry_) return;
  auto e = std::make_unique<ColliderEntry>();
  e->collider = &c;
  e->id = impl_->next_id++;
  c.entry_ = e.get();
  impl_->colliders.push_back(std::move(e));
}

void PhysicsWorld::Remove(Collider& c) {
  Impl& m = *impl_;
  ColliderEntry* e = c.entry_;
  if (!e) return;
  m.DetachCollider(*e);
  e->alive = false;
  c.entry_ = nullptr;
  auto it = std::find_if(m.colliders.begin(), m.colliders.end(), [&](const auto& x) { return x.get() == e; });
  m.retired_colliders.push_back(std::move(*it));
  m.colliders.erase(it);
  // Last: the other sides' exit handlers may switch more colliders off.
  m.contacts.Forget(*e);
  m.FreeRetired();
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.entry_) c.entry_->dirty = true;
}

void PhysicsWorld::Add(Cloth& cloth) {
  if (cloth.entry_) return;
  auto e = std::make_unique<ClothEntry>();
  e->cloth = &cloth;
  cloth.entry_ = e.get();
  impl_->cloths.push_back(std::move(e));
}

void PhysicsWorld::Remove(Cloth& cloth) {
  Impl& m = *impl_;
  ClothEntry* e = cloth.entry_;
  if (!e) return;
  DestroyCloth(m, *e);
  cloth.entry_ = nullptr;
  std::erase_if(m.cloths, [&](const auto& x) { return x.get() == e; });
}

void PhysicsWorld::Impl::FreeRetired() {
  // During delivery the entries must outlive the handlers that removed them. OnFixedStep calls
  // this again at its end, which frees what was held back.
  if (contacts.delivering()) return;
  retired_colliders.clear();
  retired_bodies.clear();
}

// ---- building ------------------------------------------------------------------------------------------

RigidBody* PhysicsWorld::Impl::FindBodyFor(const Collider& c, std::vector<const Transform*>* chain) const {
  // Walks from the collider's own object to the root, and the nearest live registered body wins.
  // When a chain is wanted the walk goes on past that body, so that all ancestors are recorded.
  // For a collider on C under B under A with a body on B, the result is B's body and the chain is
  // B, A.
  RigidBody* found = nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    if (chain && t != &c.transform()) chain->push_back(t);
    if (found) continue;
    for (const auto& comp : t->object().components()) {
      auto* rb = dynamic_cast<RigidBody*>(comp.get());
      if (rb && rb->entry_ && rb->entry_->alive) {
        found = rb;
        break;
      }
    }
    if (found && !chain) break;
  }
  return found;
}

bool PhysicsWorld::Impl::ChainChanged(const ColliderEntry& e) const {
  std::size_t i = 0;
  for (const Transform* t = e.collider->transform().parent(); t; t = t->parent(), ++i) {
    if (i >= e.chain.size() || e.chain[i] != t) return true;
  }
  // Catches a chain that became shorter: with B, A recorded and only B left as parent, the loop
  // ends at i = 1 while the size is 2.
  return i != e.chain.size();
}

void PhysicsWorld::Impl::Flush() {
  for (auto& e : colliders) {
    if (e->dirty) continue;
    if (!attach_all && !ChainChanged(*e)) continue;
    std::vector<const Transform*> chain;
    RigidBody* rb = FindBodyFor(*e->collider, &chain);
    // A different body means the collider must change sides and be rebuilt. With the same body but
    // other parents its shape can stay, and only the frames inside the body need renewing.
    if (EntryOf(rb) != e->body) {
      e->dirty = true;
    } else if (chain != e->chain) {
      e->chain = std::move(chain);
      if (e->body) e->body->dirty = true;  // its child frames may have changed
    }
    // Same body, same parents: nothing to rebuild, and a resting body stays asleep when another comes or goes.
  }
  attach_all = false;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    if (colliders[i]->dirty) RebuildCollider(*colliders[i]);
  }
  for (auto& b : bodies) {
    if (b->dirty) RebuildBody(*b);
  }
  for (auto& c : cloths) {
    if (c->dirty) BuildCloth(*this, *c);
  }
}

void PhysicsWorld::Impl::DetachCollider(ColliderEntry& e) {
  // Forgetting the last pushed transform makes the next PushPoses compare this collider again.
  e.pushed.Clear();
  if (e.object) {
    dynamics->removeCollisionObject(e.object.get());
    e.object.reset();
  }
  if (e.kind == EntryKind::kSolidOnBody && e.body) {
    // The body's compound points at this shape: take the body out until it is rebuilt.
    RemoveBodyFromWorld(*e.body);
    std::erase(e.body->solids, &e);
    e.body->dirty = true;
  }
  e.body = nullptr;
  e.kind = EntryKind::kNone;
  // Without a previous pose, no sweep can start from where the collider was before it was
  // detached.
  e.has_prev = false;
}

void PhysicsWorld::Impl::RebuildCollider(ColliderEntry& e) {
  DetachCollider(e);
  // Cleared before anything can fail, so a collider whose shape cannot be built is left out
  // quietly instead of being retried at every Flush; it needs to be marked dirty again.
  e.dirty = false;
  e.chain.clear();
  Collider& c = *e.collider;
  RigidBody* rb = FindBodyFor(c, &e.chain);
  BodyEntry* body = EntryOf(rb);
  const Pose pose = WorldPose(c.transform());
  ShapeBuild build;
  if (!c.BuildShape(build, pose.scale) || !build.shape) {
    e.shape = ShapeBuild{};
    return;
  }
  if (body && build.static_only) {
    Log::Error("collider on " + NameOf(c) + " cannot move with the rigid body on " + NameOf(*rb) +
               ": meshes and planes are static only; it is left out");
    e.shape = ShapeBuild{};
    return;
  }
  e.shape = std::move(build);
  // The scale is built into the shape, so PushPoses and PushBodyPose compare against this value to
  // know when the shape must be made anew.
  e.built_scale = pose.scale;
  btVector3 lo, hi;
  btTransform identity;
  identity.setIdentity();
  e.shape.shape->getAabb(identity, lo, hi);
  const btVector3 extent = hi - lo;
  // The limits keep flat shapes from having zero thickness and unbounded ones from having a huge
  // radius. Bounds of 2 by 2 by 1 give a min_extent of 1 and, with a diagonal of 3, a bound_radius
  // of 1.5.
  e.min_extent = std::max(btScalar(1e-4), std::min({extent.x(), extent.y(), extent.z()}));
  e.bound_radius = std::min(btScalar(1e4), extent.length() * btScalar(0.5));
  e.convex = e.shape.shape->isConvex();
  e.sphere = e.shape.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;

  const bool trigger = c.is_trigger();
  if (!trigger && body) {
    e.kind = EntryKind::kSolidOnBody;
    e.body = body;
    e.on_body_object = &c.object() == &rb->object();
    e.group = body->group;
    body->solids.push_back(&e);
    // The body's shape no longer matches its list of solids, so it stays out of the world until
    // RebuildBody has assembled a new one.
    RemoveBodyFromWorld(*body);
    body->dirty = true;
    return;
  }
  e.kind = trigger ? EntryKind::kTrigger : EntryKind::kStaticSolid;
  // A trigger remembers the body it rides on but keeps its own object, so PushPoses moves it from
  // its transform like a static collider.
  e.body = trigger ? body : nullptr;
  e.group = trigger ? (body ? kGroupBodyTrigger : kGroupStaticTrigger) : kGroupStatic;
  e.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *e.object;
  o.setCollisionShape(e.shape.shape.get());
  o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  o.setWorldTransform(ColliderFrame(pose, c.center()));
  o.setFriction(c.material().friction);
  o.setRestitution(c.material().bounciness);
  o.setUserPointer(&e);
  // The index tells whether the user pointer leads to a ColliderEntry or, with kOwnerBody, to a
  // BodyEntry; the two must be set as a pair.
  o.setUserIndex(kOwnerCollider);
  // Without a body it never moves by itself, so a resting body beside it need not be tested against it again
  // until one of them moves: Bullet skips the pair while both are asleep.
  if (!body) o.setActivationState(ISLAND_SLEEPING);
  dynamics->addCollisionObject(&o, e.group, MaskFor(e.group));
  e.synced = pose;
  e.cur_world = o.getWorldTransform();
  e.has_prev = false;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyEntry& b) {
  if (!b.in_world) return;
  dynamics->removeRigidBody(b.body.get());
  b.in_world = false;
}

void PhysicsWorld::Impl::RebuildBody(BodyEntry& b) {
  RemoveBodyFromWorld(b);
  b.dirty = false;
  b.pushed.Clear();
  for (ColliderEntry* s : b.solids) s->pushed.Clear();
  RigidBody& rb = *b.rb;
  const Pose pose = WorldPose(rb.transform());
  b.kinematic = rb.is_kinematic();
  b.group = b.kinematic ? kGroupKinematic : kGroupDynamic;

  // Kept until the function returns, because an existing Bullet body still points at the old
  // compound until setCollisionShape below.
  std::unique_ptr<btCompoundShape> old_compound = std::move(b.compound);
  btCollisionShape* shape = nullptr;
  // One collider on the body's own object with a zero centre needs no offset, so its shape is used
  // directly. Anything else needs a compound to hold the local frames.
  const bool single = b.solids.size() == 1 && b.solids[0]->on_body_object && b.solids[0]->collider->center() == glm::vec3(0.0f);
  if (single) {
    ColliderEntry& s = *b.solids[0];
    s.child_index = 0;
    s.local.setIdentity();
    shape = s.shape.shape.get();
  } else if (!b.solids.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
      ColliderEntry& s = *b.solids[i];
      s.child_index = static_cast<int>(i);
      s.local = RelativeFrame(pose, s);
      b.compound->addChildShape(s.local, s.shape.shape.get());
    }
    shape = b.compound.get();
  } else {
    // Bullet needs some shape even for a body without solids, so an empty compound stands in and
    // is kept for later rebuilds.
    if (!b.empty) b.empty = std::make_unique<btCompoundShape>();
    shape = b.empty.get();
  }
  for (ColliderEntry* s : b.solids) s->group = b.group;

  // An existing Bullet body is reused, which keeps its velocity through a rebuild. Only the first
  // build takes the motion stored in the component.
  const bool fresh = !b.body;
  if (fresh) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kOwnerBody);
  } else {
    b.body->setCollisionShape(shape);
  }
  // An unchanged placement is not written again, so a rebuild does not replace Bullet's own
  // transform with one that has been through the scene's rounding.
  if (fresh || !SamePlacement(pose, b.synced)) {
    b.body->setCenterOfMassTransform(ToBt(pose));
    b.synced = pose;
  }
  // Must come before the starting motion below: the linear and angular factors remove frozen axes
  // from it, and the torque impulse needs the inertia.
  ApplyBodySettings(b);
  if (fresh && !b.kinematic) {
    b.body->setLinearVelocity(ToBt(rb.velocity_) * b.body->getLinearFactor());
    b.body->setAngularVelocity(ToBt(rb.angular_velocity_) * b.body->getAngularFactor());
    if (rb.pending_angular_impulse_ != glm::vec3(0.0f)) b.body->applyTorqueImpulse(ToBt(rb.pending_angular_impulse_));
  }
  rb.pending_angular_impulse_ = glm::vec3(0.0f);
  dynamics->addRigidBody(b.body.get(), b.group, MaskFor(b.group));
  ApplyBodySettings(b);  // adding resets the gravity of bodies that ignore it
  b.in_world = true;
  b.cur_world = b.body->getWorldTransform();
  // Triggers riding on the body follow it from its transform; nothing to do for them here.
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyEntry& b) {
  RigidBody& rb = *b.rb;
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // A body has a single friction and restitution, while its solids may differ. The flag makes
  // Bullet call the contact-added callback, where the values can be chosen for each contact point.
  if (b.compound && b.solids.size() > 1) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  body.setCollisionFlags(flags);

  if (b.kinematic) {
    // Bullet expects zero mass for a kinematic body. Deactivation is disabled so that it is never
    // put to sleep while the scene is moving it.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    if (!b.solids.empty()) body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
    // Written as a negation so that NaN also takes the fallback. The fallback is 0.4 * m * r^2
    // with r = 0.1 m, so 2 kg gives 0.008 on each axis.
    if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) {
      // A body with no volume of its own turns like a 10 cm ball.
      const btScalar i = btScalar(0.4) * rb.mass() * btScalar(0.01);
      inertia = btVector3(i, i, i);
    }
    body.setMassProps(rb.mass(), inertia);
    // Left over from being kinematic. The ordinary setter will not leave this state, so it has to
    // be forced or the body could never fall asleep.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  body.setDamping(rb.drag(), rb.angular_drag());
  // A body comes to rest once its kinetic energy per kilogram stays below kSleepEnergy. Bullet asks for a speed
  // and a turning rate; the rate follows from how the body's mass is spread, so small light pieces (a bail on
  // its stumps) settle instead of trembling awake forever, while a long piece must be stiller.
  constexpr btScalar kSleepEnergy = btScalar(0.005);  // J/kg
  btScalar spread = btScalar(0.01);                    // largest moment of inertia per kilogram, m^2
  if (!b.kinematic && rb.mass() > 0) {
    const btVector3 inertia = body.getLocalInertia();
    spread = std::max({inertia.x(), inertia.y(), inertia.z(), btScalar(1e-6)}) / rb.mass();
  }
  // Both limits come from v^2 / 2 = 0.005 and spread * w^2 / 2 = 0.005. The speed limit is 0.1 m/s
  // for all bodies; a spread of 0.01 allows 1 rad/s, and a long piece with 0.25 only 0.2 rad/s.
  body.setSleepingThresholds(std::sqrt(2 * kSleepEnergy), std::sqrt(2 * kSleepEnergy / spread));

  const std::uint32_t k = rb.constraints();
  body.setLinearFactor(btVector3((k & RigidBody::kFreezePositionX) ? 0 : 1, (k & RigidBody::kFreezePositionY) ? 0 : 1,
                                 (k & RigidBody::kFreezePositionZ) ? 0 : 1));
  body.setAngularFactor(btVector3((k & RigidBody::kFreezeRotationX) ? 0 : 1, (k & RigidBody::kFreezeRotationY) ? 0 : 1,
                                  (k & RigidBody::kFreezeRotationZ) ? 0 : 1));

  if (rb.use_gravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(dynamics->getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }

  // Continuous collision: on request, and always for a small ball.
  float small_sphere = 0.0f;
  // For a sphere half the extent is its radius, so a ball up to 25 cm in radius gets continuous
  // collision without asking for it.
  if (b.solids.size() == 1 && b.solids[0]->sphere) small_sphere = 0.5f * b.solids[0]->min_extent;
  b.ccd = !b.kinematic && (rb.continuous() || (small_sphere > 0 && small_sphere <= 0.25f));
  if (b.ccd) {
    btScalar smallest = 1e9f;
    for (const ColliderEntry* s : b.solids) smallest = std::min<btScalar>(smallest, s->min_extent);
    if (b.solids.empty()) smallest = 0.1f;
    // The sweep runs only when a step moves the body further than half its thinnest solid. A ball
    // with an extent of 0.08 gets a threshold of 0.04 and a swept radius of 0.032, which stays
    // inside the ball.
    body.setCcdMotionThreshold(smallest * btScalar(0.5));
    body.setCcdSweptSphereRadius(smallest * btScalar(0.4));
  } else {
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
  }

  // The first solid speaks for the whole body here.
  const PhysicsMaterial& material = b.solids.empty() ? DefaultMaterial() : b.solids[0]->collider->material();
  body.setFriction(material.friction);
  body.setRestitution(material.bounciness);
}

// ---- stepping ------------------------------------------------------------------------------------------

// Only what changed since it was last pushed: a match holds hundreds of colliders that never move.
void PhysicsWorld::Impl::PushPoses(bool stepping) {
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    BodyEntry& b = *bodies[i];
    if (!b.in_world) continue;
    if (!PoseUnchanged(b)) PushBodyPose(b);
    if (stepping) {
      // A placed body starts anew: without previous poses, nothing it carries is swept across the
      // gap from its old position.
      if (b.placed) {
        b.has_prev = false;
        for (auto& c : colliders) {
          if (c->body == &b) c->has_prev = false;
        }
      }
      // Taken before the simulation because Bullet finds contacts at the poses a step starts from
      // and moves the bodies afterwards.
      b.cur_world = b.body->getWorldTransform();
      // A body moved by the scene has a Bullet velocity that knows nothing of the move, so the
      // reported one comes from the distance covered: 0.5 m in a step of 0.02 s reports 25 m/s.
      if (b.teleported && b.has_prev && last_dt > 0) {
        b.report_velocity = (b.cur_world.getOrigin() - b.prev_world.getOrigin()) / last_dt;
      } else {
        b.report_velocity = b.body->getLinearVelocity();
      }
    }
  }
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderEntry& e = *colliders[i];
    if (!e.object) continue;
    if (!e.pushed.Matches(e.collider->transform())) {
      const Pose pose = WorldPose(e.collider->transform());
      if (!SameScale(pose.scale, e.built_scale)) {
        RebuildCollider(e);
        // The rebuild can end without an object, when the shape fails or the collider joins a
        // body.
        if (!e.object) continue;
      }
      if (!SamePlacement(pose, e.synced)) {
        e.object->setWorldTransform(ColliderFrame(pose, e.collider->center()));
        dynamics->updateSingleAabb(e.object.get());
        e.synced = pose;
      }
      e.pushed.Take(e.collider->transform());
    }
    if (stepping) e.cur_world = e.object->getWorldTransform();
  }
  for (auto& c : cloths) ClothBeforeStep(*this, *c);
  if (!stepping) return;
  // Last, after the teleports above woke what they moved: the contact tracker's memos hold for manifolds
  // whose two sides slept from here to the step's end.
  for (auto& b : bodies) b->asleep_before_step = b->in_world && b->body->getActivationState() == ISLAND_SLEEPING;
  for (auto& e : colliders) e->asleep_before_step = e->object && e->object->getActivationState() == ISLAND_SLEEPING;
}

bool PhysicsWorld::Impl::PoseUnchanged(const BodyEntry& b) const {
  // Solids on the body's own object share this transform, so only those on other objects need a
  // check of their own.
  if (!b.pushed.Matches(b.rb->transform())) return false;
  for (const ColliderEntry* s : b.solids) {
    if (!s->on_body_object && !s->pushed.Matches(s->collider->transform())) return false;
  }
  return true;
}

void PhysicsWorld::Impl::PushBodyPose(BodyEntry& b) {
  RigidBody& rb = *b.rb;
  Pose pose = WorldPose(rb.transform());
  // A rescaled object rebuilds its shapes.
  bool rescaled = false;
  for (ColliderEntry* s : b.solids) {
    const glm::vec3 scale = s->on_body_object ? pose.scale : WorldPose(s->collider->transform()).scale;
    if (!SameScale(scale, s->built_scale)) {
      // Solids are only marked in this loop. RebuildCollider takes entries out of b.solids and
      // appends them again, which would upset the walk over that list.
      s->dirty = true;
      rescaled = true;
    }
  }
  if (rescaled) {
    for (std::size_t k = 0; k < colliders.size(); ++k) {
      if (colliders[k]->dirty) RebuildCollider(*colliders[k]);
    }
    RebuildBody(b);
  }
  if (!SamePlacement(pose, b.synced)) {
    const btTransform t = ToBt(pose);
    if (b.kinematic) {
      // Bullet derives the kinematic velocity from the previous pose at the step.
      b.body->setWorldTransform(t);
    } else {
      b.body->setCenterOfMassTransform(t);
      b.body->activate(true);
      // A placed body is not also counted as teleported, so the jump does not show up as a
      // reported velocity.
      if (!b.placed) b.teleported = true;
    }
    b.synced = pose;
  }
  if (b.compound) {
    for (ColliderEntry* s : b.solids) {
      if (s->on_body_object) continue;
      const btTransform local = RelativeFrame(pose, *s);
      // A solid on a child object can move relative to the body without a rebuild; only its frame
      // in the compound is replaced.
      if (!(local == s->local)) {
        s->local = local;
        b.compound->updateChildTransform(s->child_index, local, true);
      }
    }
  }
  // The snapshots are taken last, after any rebuild, since rebuilding clears them.
  b.pushed.Take(b.rb->transform());
  for (ColliderEntry* s : b.solids) {
    if (!s->on_body_object) s->pushed.Take(s->collider->transform());
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& bp : bodies) {
    BodyEntry& b = *bp;
    if (!b.in_world || b.kinematic) continue;
    const btTransform& t = b.body->getWorldTransform();
    const glm::vec3 p = ToGlm(t.getOrigin());
    const glm::quat q = ToGlm(t.getRotation());
    Transform& tr = b.rb->transform();
    if (p == b.synced.position && !RotationMoved(q, b.synced.rotation)) {
      // Still this step: nothing to draw between.
      if (tr.has_step_before()) tr.SetStepBefore(b.synced.position, b.synced.rotation);
      // The scene's transform is left untouched for a resting body, so nothing downstream sees it
      // as changed.
      continue;
    }
    const Pose before = b.synced;
    if (!tr.parent()) {
      tr.set_local_position(p);
      tr.set_local_rotation(q);
    } else {
      tr.set_position(p);
      tr.set_rotation(q);
    }
    // Read back from the transform instead of copied from Bullet, because going through a parent
    // can round the values. The next PushBodyPose then finds the same placement and does not
    // mistake Bullet's own motion for a teleport.
    b.synced = WorldPose(tr);
    tr.SetStepBefore(before.position, before.rotation);
  }
}

void PhysicsWorld::OnFixedStep(float dt) {
  Impl& m = *impl_;
  // The negated test also turns away NaN, which dt <= 0 would let through.
  if (!(dt > 0)) return;
  m.Flush();
  m.last_dt = dt;
  m.PushPoses(true);
  if (m.world.profiling()) {
    const std::uint64_t start = ProfileClock::Ticks();
    // With zero substeps Bullet advances once by exactly dt and does no time accumulation of its
    // own, so the caller must supply the fixed step.
    m.dynamics->stepSimulation(dt, 0, dt);
    m.simulation_ticks += ProfileClock::Ticks() - start;
  } else {
    m.dynamics->stepSimulation(dt, 0, dt);
  }
  ++m.steps;
  m.WriteBack();
  for (std::size_t i = 0; i < m.cloths.size(); ++i) ClothAfterStep(m, *m.cloths[i], dt);
  // Runs after WriteBack, so the scene already holds the new poses, and before the loops below
  // replace the previous poses that belong to this step.
  m.contacts.Update(m);
  // This step's contact poses are where the next step's sweeps start.
  for (auto& b : m.bodies) {
    b->prev_world = b->cur_world;
    // A body that is out of the world has no valid starting pose, so its next step begins without
    // a sweep.
    b->has_prev = b->in_world;
    b->teleported = false;
    b->placed = false;
  }
  for (auto& e : m.colliders) {
    if (!e->object) continue;
    e->prev_world = e->cur_world;
    e->has_prev = true;
  }
  m.FreeRetired();
}

}  // namespace engine
