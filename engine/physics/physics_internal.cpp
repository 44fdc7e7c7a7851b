/*
 * Composes world poses, decides which collision objects may meet, and traces a Bullet object back
 * to its collider, body or layer. The tracing rests on the user index, which says whether the user
 * pointer is a BodyEntry or a ColliderEntry, so the two must be set as a matching pair. PairFilter
 * uses it to reject pairs in the broadphase, and the contact callback uses it to find each child's
 * material once InstallSurfaceRules has run.
 */
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace engine::detail {

// Recurses to the root and applies each parent's scale, then rotation, then position. Under an
// unrotated parent at (10, 0, 0) with scale 2, a child at local (1, 0, 0) lands at (12, 0, 0).
Pose WorldPose(const Transform& t) {
  const Transform* parent = t.parent();
  if (!parent) return Pose{t.local_position(), t.local_rotation(), t.local_scale()};
  const Pose p = WorldPose(*parent);
  return Pose{p.position + p.rotation * (p.scale * t.local_position()), p.rotation * t.local_rotation(),
              p.scale * t.local_scale()};
}

btTransform ColliderFrame(const Pose& pose, const glm::vec3& center) {
  // A btTransform holds only rotation and translation, so the scale shifts the centre here but
  // must reach the shape's size when the shape is built.
  return btTransform(ToBt(pose.rotation), ToBt(pose.position + pose.rotation * (pose.scale * center)));
}

// Who meets whom. Static solids never meet static triggers or kinematic bodies (nothing would move), two
// kinematic bodies never meet, and a trigger without a body never meets another one.
int MaskFor(int group) {
  // Keep the table symmetric: the filter asks both sides, so a group listed on one side only still
  // never meets the other. A group without a case gets 0 and meets nothing.
  switch (group) {
    case kGroupStatic:
      return kGroupDynamic | kGroupBodyTrigger;
    case kGroupDynamic:
      return kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupStaticTrigger | kGroupBodyTrigger;
    case kGroupKinematic:
      return kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
    case kGroupStaticTrigger:
      return kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
    case kGroupBodyTrigger:
      return kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupStaticTrigger | kGroupBodyTrigger;
    default:
      return 0;
  }
}

const BodyEntry* OwnerBody(const btCollisionObject* object) {
  if (!object) return nullptr;
  switch (object->getUserIndex()) {
    case kOwnerBody:
      return static_cast<const BodyEntry*>(object->getUserPointer());
    case kOwnerCollider:
      // Null for a collider that moves with no body.
      return static_cast<const ColliderEntry*>(object->getUserPointer())->body;
    default:
      return nullptr;
  }
}

// The layer of the object a collision object stands for: a body's own object, or a collider's.
int LayerOf(const btCollisionObject* object) {
  // A null object becomes -1, which matches no owner and falls through to layer 0.
  switch (object ? object->getUserIndex() : -1) {
    case kOwnerBody:
      return static_cast<const BodyEntry*>(object->getUserPointer())->rb->object().layer();
    case kOwnerCollider:
      return static_cast<const ColliderEntry*>(object->getUserPointer())->collider->object().layer();
    default:
      return 0;
  }
}

ColliderEntry* ColliderOf(const btCollisionObject* object, int child_index) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kOwnerCollider) return static_cast<ColliderEntry*>(object->getUserPointer());
  if (object->getUserIndex() != kOwnerBody) return nullptr;
  const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
  if (body->solids.empty()) return nullptr;
  // Without a compound the body's single solid is the answer and the child index is ignored. With
  // one, child i must be solids[i], so both lists have to keep the same order.
  if (!body->compound) return body->solids.front();
  if (child_index < 0 || child_index >= static_cast<int>(body->solids.size())) return nullptr;
  return body->solids[static_cast<std::size_t>(child_index)];
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
  if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
  const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const BodyEntry* b0 = OwnerBody(o0);
  const BodyEntry* b1 = OwnerBody(o1);
  // Two objects without a body both give null, which must not count as a shared body.
  if (b0 && b0 == b1) return false;  // a body never touches itself
  const int l0 = LayerOf(o0);
  const int l1 = LayerOf(o1);
  // Only the first object's row is read, and Bullet chooses which proxy comes first, so
  // layer_masks must be symmetric. For layers 2 and 5 this reads bit 5 of layer_masks[2].
  return (layer_masks[static_cast<std::size_t>(l0)] >> l1) & 1u;
}

const PhysicsMaterial& DefaultMaterial() {
  static const PhysicsMaterial material{};
  return material;
}

namespace {

const PhysicsMaterial& MaterialOf(const btCollisionObject* object, int child_index) {
  const ColliderEntry* e = ColliderOf(object, child_index);
  // A retired entry can outlast its collider, so alive is tested before the collider pointer is
  // followed.
  return e && e->alive ? e->collider->material() : DefaultMaterial();
}

// Two surfaces meet with the average of their values.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return btScalar(0.5) * (a->getRestitution() + b->getRestitution());
}
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return std::min(btScalar(10), btScalar(0.5) * (a->getFriction() + b->getFriction()));
}
// A body made of several colliders: each child keeps its own surface.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1) {
  const PhysicsMaterial& m0 = MaterialOf(w0->getCollisionObject(), index0);
  const PhysicsMaterial& m1 = MaterialOf(w1->getCollisionObject(), index1);
  // Replaces the values combined from the whole objects with those of the two children that touch:
  // frictions 0.4 and 0.8 give 0.6.
  cp.m_combinedFriction = std::min(10.0f, 0.5f * (m0.friction + m1.friction));
  cp.m_combinedRestitution = 0.5f * (m0.bounciness + m1.bounciness);
  return true;
}

}  // namespace

void InstallSurfaceRules() {
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  gCalculateCombinedFrictionCallback = &AverageFriction;
  // Bullet calls this hook only for contacts where an object carries the
  // CF_CUSTOM_MATERIAL_CALLBACK flag; other contacts keep the averages from the two callbacks
  // above.
  gContactAddedCallback = &ContactAdded;
}

}  // namespace engine::detail
