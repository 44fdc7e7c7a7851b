// Ray and sphere queries against the scene as it stands now.
#include <cmath>

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

using namespace detail;

namespace {

// True means the query passes through the object. Triggers are known by their missing contact
// response, and an object whose user index is neither owner tag has no collider or body entry to
// report. A null ignore skips nothing on that account.
bool Ignored(const btCollisionObject* object, bool hit_triggers, const BodyEntry* ignore) {
  if (!hit_triggers && !object->hasContactResponse()) return true;
  if (object->getUserIndex() != kOwnerBody && object->getUserIndex() != kOwnerCollider) return true;
  return ignore && OwnerBody(object) == ignore;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, bool triggers, const BodyEntry* skip)
      : ClosestRayResultCallback(from, to), hit_triggers(triggers), ignore(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestRayResultCallback::needsCollision(proxy) &&
           !Ignored(static_cast<const btCollisionObject*>(proxy->m_clientObject), hit_triggers, ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    const btScalar f = ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    // For a compound shape Bullet passes the child's index in m_triangleIndex. It is stored anew
    // with each closer hit, so it stays paired with the object the base class keeps; -1 means no
    // shape detail was given.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return f;
  }
  bool hit_triggers;
  const BodyEntry* ignore;
  int child = -1;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, bool triggers, const BodyEntry* skip)
      : ClosestConvexResultCallback(from, to), hit_triggers(triggers), ignore(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestConvexResultCallback::needsCollision(proxy) &&
           !Ignored(static_cast<const btCollisionObject*>(proxy->m_clientObject), hit_triggers, ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    const btScalar f = ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return f;
  }
  bool hit_triggers;
  const BodyEntry* ignore;
  int child = -1;
};

// Solid groups are in the mask whatever the trigger setting; kCollide only adds the two trigger
// groups.
int QueryMask(QueryTriggers triggers) {
  int mask = kGroupStatic | kGroupDynamic | kGroupKinematic;
  if (triggers == QueryTriggers::kCollide) mask |= kGroupStaticTrigger | kGroupBodyTrigger;
  return mask;
}

// Turns Bullet's object and child index back into a collider. If the nearest hit has no live
// collider the result is empty; the query does not go on to a farther one.
std::optional<RaycastHit> MakeHit(const btCollisionObject* object, int child, const btVector3& point,
                                  const btVector3& normal, float distance) {
  ColliderEntry* e = ColliderOf(object, child);
  if (!e || !e->alive) return std::nullopt;
  RaycastHit hit;
  hit.collider = e->collider;
  hit.body = e->body ? e->body->rb : nullptr;
  hit.point = ToGlm(point);
  const btScalar len = normal.length();
  // A zero normal cannot be normalised, so straight up stands in for it.
  hit.normal = len > 0 ? ToGlm(normal / len) : glm::vec3(0, 1, 0);
  hit.distance = distance;
  return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float max_distance, QueryTriggers triggers, const RigidBody* ignore) {
  const float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused along with zero and negative values. An
  // infinite distance would give the ray no usable end point.
  if (!(len > 1e-9f) || !(max_distance > 0) || !std::isfinite(max_distance)) return std::nullopt;
  Impl& m = *impl_;
  m.Flush();
  // False leaves out the bookkeeping that belongs to a fixed step, such as cur_world and
  // report_velocity, so a query between steps does not disturb the contact sweeps.
  m.PushPoses(false);
  const btVector3 from = ToBt(origin);
  // Direction (0, 0, 2) with distance 10 ends 10 units along z, not 20. A hit fraction of 0.3 then
  // gives a distance of 3.
  const btVector3 to = ToBt(origin + direction / len * max_distance);
  RayCallback cb(from, to, triggers == QueryTriggers::kCollide, ignore ? ignore->entry_ : nullptr);
  // Bullet tests group against mask both ways, so the query poses as a dynamic body and finds only
  // objects whose own mask accepts that group.
  cb.m_collisionFilterGroup = kGroupDynamic;
  cb.m_collisionFilterMask = QueryMask(triggers);
  m.dynamics->rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  return MakeHit(cb.m_collisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                 cb.m_closestHitFraction * max_distance);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                   float max_distance, QueryTriggers triggers,
                                                   const RigidBody* ignore) {
  const float len = glm::length(direction);
  if (!(len > 1e-9f) || !(max_distance > 0) || !std::isfinite(max_distance) || !(radius > 0)) return std::nullopt;
  Impl& m = *impl_;
  m.Flush();
  m.PushPoses(false);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction / len * max_distance);
  btSphereShape sphere(radius);
  // btTransform's default constructor leaves its values unset, hence the setIdentity calls before
  // the origins go in.
  btTransform t0, t1;
  t0.setIdentity();
  t1.setIdentity();
  t0.setOrigin(from);
  t1.setOrigin(to);
  // The hit fraction measures the centre's path: a sphere of radius 0.5 cast 10 units at a wall 5
  // away stops near fraction 0.45, a distance of about 4.5.
  SweepCallback cb(from, to, triggers == QueryTriggers::kCollide, ignore ? ignore->entry_ : nullptr);
  cb.m_collisionFilterGroup = kGroupDynamic;
  cb.m_collisionFilterMask = QueryMask(triggers);
  m.dynamics->convexSweepTest(&sphere, t0, t1, cb);
  if (!cb.hasHit()) return std::nullopt;
  return MakeHit(cb.m_hitCollisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                 cb.m_closestHitFraction * max_distance);
}

}  // namespace engine
