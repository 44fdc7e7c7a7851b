#include "engine/physics/contact_tracker.h"

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"

namespace engine::detail {

namespace {

// Distances in metres. The gap between the start and stay limits is the hysteresis: a solid pair
// 0.012 apart with no impulse keeps touching if it touched last step, but does not start touching.
constexpr float kSolidTouch = 0.005f;
constexpr float kSolidStay = 0.02f;
constexpr float kTriggerStay = 0.01f;
constexpr std::size_t kMaxReportedPoints = 4;

// The first id fills the upper half, so callers must pass the lower id first or one pair would get
// two keys. Ids 3 and 7 give 3 * 2^32 + 7, and sorting by key orders by a, then by b.
std::uint64_t KeyOf(const ColliderEntry* a, const ColliderEntry* b) {
  return (static_cast<std::uint64_t>(a->id) << 32) | b->id;
}

bool IsTrigger(const ColliderEntry& e) { return e.kind == EntryKind::kTrigger; }

// Where a collider stood at the previous and at this step's contact test.
void FramesOf(const ColliderEntry& e, btTransform& from, btTransform& to) {
  if (e.kind == EntryKind::kSolidOnBody && e.body) {
    if (!e.body->compound) {  // the body's own shape: its frame is the body's
      to = e.body->cur_world;
      from = e.body->has_prev ? e.body->prev_world : to;
      return;
    }
    // In a compound the collider has its own offset inside the body, so both body frames are
    // multiplied by it. With no previous frame, from equals to and the collider counts as unmoved.
    to = e.body->cur_world * e.local;
    from = e.body->has_prev ? e.body->prev_world * e.local : to;
  } else {
    to = e.cur_world;
    from = e.has_prev ? e.prev_world : to;
  }
}

bool MovedFar(const ColliderEntry& e, const btTransform& from, const btTransform& to) {
  if (from == to) return false;  // resting: no need to work out an angle from rounding
  const btScalar travel = (to.getOrigin() - from.getOrigin()).length();
  if (travel > e.min_extent) return true;
  btScalar turn = 0;
  if (!e.sphere) {
    // The angle between the two orientations, from the trace of one times the other's transpose.
    const btMatrix3x3& a = to.getBasis();
    const btMatrix3x3& b = from.getBasis();
    const btScalar trace = a[0].dot(b[0]) + a[1].dot(b[1]) + a[2].dot(b[2]);
    turn = btAcos(btClamped((trace - btScalar(1)) * btScalar(0.5), btScalar(-1), btScalar(1)));
  }
  // Two shapes clear of each other at both ends of a straight move can only have met in between if the move
  // was longer than their two widths together; below its own width a mover is caught by the other's sweep
  // or by the discrete test.
  return travel + turn * e.bound_radius > e.min_extent;
}

bool GroupsMeet(const ColliderEntry& x, const ColliderEntry& y) {
  return (x.group & MaskFor(y.group)) != 0 && (y.group & MaskFor(x.group)) != 0;
}

// The broadphase's layer rule, for two colliders: a solid on a body goes by the body's object.
int LayerOfEntry(const ColliderEntry& e) {
  if (e.kind == EntryKind::kSolidOnBody && e.body) return e.body->rb->object().layer();
  return e.collider->object().layer();
}

bool LayersMeet(const PairFilter& filter, const ColliderEntry& x, const ColliderEntry& y) {
  return (filter.layer_masks[static_cast<std::size_t>(LayerOfEntry(x))] >> LayerOfEntry(y)) & 1u;
}

glm::vec3 VelocityOf(const ColliderEntry& e) {
  return e.body ? ToGlm(e.body->report_velocity) : glm::vec3(0.0f);
}

// Whether the segment p0 → p1 touches the box; the cheap test before a time-of-impact search.
bool SegmentTouchesBox(const btVector3& p0, const btVector3& p1, const btVector3& lo, const btVector3& hi) {
  // Narrows the stretch t0 … t1 of the segment that lies inside the box, axis by axis; once it is
  // empty they miss. From x = 0 to 10 against a box spanning 4 … 6, x leaves 0.4 … 0.6.
  btScalar t0 = 0, t1 = 1;
  const btVector3 d = p1 - p0;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < btScalar(1e-9)) {
      if (p0[axis] < lo[axis] || p0[axis] > hi[axis]) return false;
      continue;
    }
    btScalar a = (lo[axis] - p0[axis]) / d[axis];
    btScalar b = (hi[axis] - p0[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

// The nearest the segment p0 → p1 comes to the origin.
btScalar SegmentDistanceToOrigin(const btVector3& p0, const btVector3& p1) {
  const btVector3 d = p1 - p0;
  const btScalar len2 = d.length2();
  const btScalar t = len2 > 0 ? btClamped(-p0.dot(d) / len2, btScalar(0), btScalar(1)) : btScalar(0);
  return (p0 + d * t).length();
}

bool SameBasis(const btTransform& a, const btTransform& b) { return a.getBasis() == b.getBasis(); }

struct CandidateCollector : btDbvt::ICollide {
  explicit CandidateCollector(std::vector<const void*>& out) : out_(out) {}
  void Process(const btDbvtNode* leaf) override {
    out_.push_back(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
  }
  std::vector<const void*>& out_;
};

}  // namespace

bool ContactTracker::WasTouching(std::uint64_t key) const {
  const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                   [](const Pair& p, std::uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key;
}

// Called from Deliver, after the swap, so it sees this step's pairs. The pointer does not survive
// a Forget, which moves pairs within the vector.
ContactTracker::Pair* ContactTracker::FindPair(std::uint64_t key) {
  const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                   [](const Pair& p, std::uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

bool ContactTracker::IsTouchingNow(std::uint64_t key) const {
  const auto it = std::lower_bound(next_pairs_.begin(), next_pairs_.end(), key,
                                   [](const Pair& p, std::uint64_t k) { return p.key < k; });
  return it != next_pairs_.end() && it->key == key;
}

void ContactTracker::Update(PhysicsWorld::Impl& impl) {
  if (!Gather(impl, true)) Gather(impl, false);
  Sweep(impl);
  Diff();
  pairs_.swap(next_pairs_);
  Deliver();
}

namespace {

// Asleep before the step (as PushPoses left it) and after it: Bullet neither tested nor solved it.
bool SleptThroughStep(const btCollisionObject* object) {
  if (object->getActivationState() != ISLAND_SLEEPING) return false;
  switch (object->getUserIndex()) {
    case kOwnerBody:
      return static_cast<const BodyEntry*>(object->getUserPointer())->asleep_before_step;
    case kOwnerCollider:
      return static_cast<const ColliderEntry*>(object->getUserPointer())->asleep_before_step;
    default:
      return false;
  }
}

}  // namespace

void ContactTracker::AddRuns(std::size_t first_touch) {
  for (std::size_t k = first_touch; k < touches_.size();) {
    std::size_t j = k;
    float min_distance = touches_[k].distance;
    float impulse = 0.0f;
    while (j < touches_.size() && touches_[j].key == touches_[k].key) {
      min_distance = std::min(min_distance, touches_[j].distance);
      impulse += touches_[j].impulse;
      ++j;
    }
    runs_.push_back(Run{touches_[k].key, k, j - k, touches_[k].a, touches_[k].b, min_distance, impulse});
    k = j;
  }
}

const ContactTracker::Memo* ContactTracker::FindMemo(const btPersistentManifold* manifold) {
  // Bullet keeps its manifolds in place from step to step while nothing begins or ends: the memo after the
  // last one found is nearly always the next one asked for.
  if (memo_cursor_ < memos_.size() && memos_[memo_cursor_].manifold == manifold) return &memos_[memo_cursor_++];
  if (memo_order_.size() != memos_.size()) {
    memo_order_.resize(memos_.size());
    for (std::size_t i = 0; i < memos_.size(); ++i) memo_order_[i] = i;
    std::sort(memo_order_.begin(), memo_order_.end(),
              [this](std::size_t x, std::size_t y) { return memos_[x].manifold < memos_[y].manifold; });
  }
  const auto it = std::lower_bound(memo_order_.begin(), memo_order_.end(), manifold,
                                   [this](std::size_t i, const btPersistentManifold* p) { return memos_[i].manifold < p; });
  if (it == memo_order_.end() || memos_[*it].manifold != manifold) return nullptr;
  memo_cursor_ = *it + 1;
  return &memos_[*it];
}

bool ContactTracker::Gather(PhysicsWorld::Impl& impl, bool use_memos) {
  touches_.clear();
  runs_.clear();
  next_pairs_.clear();
  new_touch_begin_.clear();
  new_touch_count_.clear();
  next_memos_.clear();
  next_memo_runs_.clear();
  memo_cursor_ = 0;
  memo_order_.clear();
  bool remembered = false;
  const auto by_key_then_order = [](const Touch& x, const Touch& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  };
  btDispatcher& dispatcher = *impl.dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const std::size_t first_run = runs_.size();
    const Memo* memo = use_memos && SleptThroughStep(o0) && SleptThroughStep(o1) ? FindMemo(m) : nullptr;
    if (memo && memo->body0 == o0 && memo->body1 == o1 && memo->points == count) {
      remembered = true;
      for (std::size_t k = 0; k < memo->run_count; ++k) {
        Run run = memo_runs_[memo->first_run + k];
        run.begin = 0;
        run.count = 0;
        runs_.push_back(run);
      }
    } else {
      const std::size_t first = touches_.size();
      bool one_pair = true;
      for (int j = 0; j < count; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        ColliderEntry* c0 = ColliderOf(o0, pt.m_index0);
        ColliderEntry* c1 = ColliderOf(o1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1 || !c0->alive || !c1->alive) continue;
        // Bullet's normal points from body 1 towards body 0.
        const glm::vec3 n = ToGlm(pt.m_normalWorldOnB);
        const bool forward = c0->id < c1->id;
        ColliderEntry* a = forward ? c0 : c1;
        ColliderEntry* b = forward ? c1 : c0;
        touches_.push_back(Touch{KeyOf(a, b), a, b, pt.getDistance(), pt.getAppliedImpulse(),
                                 ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5)),
                                 forward ? n : -n, static_cast<std::uint32_t>(touches_.size())});
        one_pair = one_pair && touches_.back().key == touches_[first].key;
      }
      // Keys tie only within a pair; the order Bullet listed the points in breaks the tie, so the result never
      // depends on the sort. A manifold joins two objects, so it holds every point of its pairs; only one of
      // compound bodies holds more than one pair.
      if (!one_pair) std::sort(touches_.begin() + static_cast<std::ptrdiff_t>(first), touches_.end(), by_key_then_order);
      AddRuns(first);
    }
    next_memos_.push_back(Memo{m, o0, o1, count, next_memo_runs_.size(), runs_.size() - first_run});
    next_memo_runs_.insert(next_memo_runs_.end(), runs_.begin() + static_cast<std::ptrdiff_t>(first_run), runs_.end());
  }
  std::sort(runs_.begin(), runs_.end(), [](const Run& x, const Run& y) { return x.key < y.key; });
  const bool keys_unique =
      std::adjacent_find(runs_.begin(), runs_.end(), [](const Run& x, const Run& y) { return x.key == y.key; }) ==
      runs_.end();
  if (!keys_unique) {
    if (remembered) return false;
    // A pair spread over two manifolds: put its points together in the order they were listed.
    std::sort(touches_.begin(), touches_.end(), by_key_then_order);
    runs_.clear();
    AddRuns(0);
  }

  // Both lists are sorted by key: one walk finds which pairs were touching.
  std::size_t last = 0;
  for (const Run& run : runs_) {
    const bool trigger = IsTrigger(*run.a) || IsTrigger(*run.b);
    while (last < pairs_.size() && pairs_[last].key < run.key) ++last;
    const bool was = last < pairs_.size() && pairs_[last].key == run.key;
    bool touching;
    if (trigger) {
      touching = run.min_distance < 0.0f || (was && run.min_distance < kTriggerStay);
    } else {
      touching = run.min_distance <= kSolidTouch || run.impulse > 0.0f || (was && run.min_distance <= kSolidStay);
    }
    if (!touching) continue;
    // A remembered pair keeps touching or keeps apart, as it did last time; one that would begin needs its
    // points for the collision it reports.
    if (run.count == 0 && !was) return false;
    next_pairs_.push_back(Pair{run.key, run.a, run.b, trigger, was});
    new_touch_begin_.push_back(run.begin);
    new_touch_count_.push_back(run.count);
  }
  memos_.swap(next_memos_);
  memo_runs_.swap(next_memo_runs_);
  return true;
}

void ContactTracker::Sweep(PhysicsWorld::Impl& impl) {
  swept_.clear();
  checked_.clear();
  for (const auto& body : impl.bodies) {
    if (!body->in_world || !body->has_prev) continue;
    // A body at rest moved none of its solids (they hang from it at fixed offsets).
    if (body->prev_world == body->cur_world) continue;
    for (ColliderEntry* solid : body->solids) SweepFrom(impl, *solid);
  }
  for (const auto& e : impl.colliders) {
    if (e->kind == EntryKind::kTrigger && e->has_prev) SweepFrom(impl, *e);
  }
}

void ContactTracker::SweepFrom(PhysicsWorld::Impl& impl, ColliderEntry& mover) {
  // Convexity is required because the casts below treat the shapes as btConvexShape.
  if (!mover.alive || !mover.convex || !mover.shape.shape) return;
  btTransform from, to;
  FramesOf(mover, from, to);
  if (!MovedFar(mover, from, to)) return;
  const bool mover_trigger = IsTrigger(mover);
  // Solids are swept against solids only for a continuous-collision body that code moved: Bullet's own
  // continuous collision covers the motion it integrates itself.
  const bool sweep_solids = !mover_trigger && mover.body && mover.body->ccd && mover.body->teleported &&
                            !mover.body->kinematic;

  btVector3 min_a, max_a, min_b, max_b;
  mover.shape.shape->getAabb(from, min_a, max_a);
  mover.shape.shape->getAabb(to, min_b, max_b);
  min_a.setMin(min_b);
  max_a.setMax(max_b);
  candidates_.clear();
  CandidateCollector collector(candidates_);
  // The broadphase's own trees, walked with a stack kept from step to step.
  const btDbvtVolume volume = btDbvtVolume::FromMM(min_a, max_a);
  for (btDbvt& tree : impl.broadphase->m_sets) tree.collideTVNoStackAlloc(tree.m_root, volume, stack_, collector);

  const auto* mover_shape = static_cast<const btConvexShape*>(mover.shape.shape.get());
  auto consider = [&](ColliderEntry& other) {
    if (&other == &mover || !other.alive || !other.convex || !other.shape.shape) return;
    if (mover.body && mover.body == other.body) return;
    const bool other_trigger = IsTrigger(other);
    if (!mover_trigger && !other_trigger && !sweep_solids) return;
    if (!GroupsMeet(mover, other) || !LayersMeet(impl.filter, mover, other)) return;
    ColliderEntry* a = mover.id < other.id ? &mover : &other;
    ColliderEntry* b = a == &mover ? &other : &mover;
    const std::uint64_t key = KeyOf(a, b);
    // Pairs touching before or now already get their events from Diff; sweeping them would report
    // them twice.
    if (WasTouching(key) || IsTouchingNow(key)) return;
    if (std::find(checked_.begin(), checked_.end(), key) != checked_.end()) return;
    // Recorded before the geometric tests, so a miss is not repeated either. The solid, group and
    // layer checks come earlier: a solid pair this mover may not sweep stays open for the other
    // collider's turn.
    checked_.push_back(key);

    btTransform other_from, other_to;
    FramesOf(other, other_from, other_to);
    // Cheap rejections first: each shape lies within its bounding radius of its frame's origin, and both
    // origins move in straight lines over the step.
    if (other_from == other_to) {
      // A resting collider's box is widened by the mover's radius, so the mover can be treated as
      // a point along its path.
      btVector3 lo, hi;
      other.shape.shape->getAabb(other_to, lo, hi);
      const btVector3 grow(mover.bound_radius, mover.bound_radius, mover.bound_radius);
      if (!SegmentTouchesBox(from.getOrigin(), to.getOrigin(), lo - grow, hi + grow)) return;
    } else if (SegmentDistanceToOrigin(from.getOrigin() - other_from.getOrigin(), to.getOrigin() - other_to.getOrigin()) >
               mover.bound_radius + other.bound_radius) {
      // The difference of the origins is a straight line too. From (-3, 1, 0) to (3, 1, 0) it
      // comes within 1 of the origin, so radii of 0.4 and 0.5 cannot meet.
      return;
    }
    // Copies, because from and to are needed unchanged for the next candidate.
    btTransform mover_from = from, mover_to = to;
    // A sphere looks the same however it spins, and its spin would only slow the advancement down.
    if (mover.sphere) {
      mover_from.setRotation(btQuaternion::getIdentity());
      mover_to.setRotation(btQuaternion::getIdentity());
    }
    if (other.sphere) {
      other_from.setRotation(btQuaternion::getIdentity());
      other_to.setRotation(btQuaternion::getIdentity());
    }
    const auto* other_shape = static_cast<const btConvexShape*>(other.shape.shape.get());
    btVoronoiSimplexSolver simplex;
    btConvexCast::CastResult result;
    bool hit;
    if (SameBasis(mover_from, mover_to) && SameBasis(other_from, other_to)) {
      // Pure translation: a linear cast is exact and much cheaper than conservative advancement.
      btGjkConvexCast cast(mover_shape, other_shape, &simplex);
      hit = cast.calcTimeOfImpact(mover_from, mover_to, other_from, other_to, result);
    } else {
      btGjkEpaPenetrationDepthSolver penetration;
      btContinuousConvexCollision cast(mover_shape, other_shape, &simplex, &penetration);
      hit = cast.calcTimeOfImpact(mover_from, mover_to, other_from, other_to, result);
    }
    if (!hit) return;
    if (result.m_fraction < 0 || result.m_fraction > 1) return;
    // The cast's normal points from the other shape towards the mover.
    glm::vec3 n = ToGlm(result.m_normal);
    const float len = glm::length(n);
    n = len > 1e-6f ? n / len : glm::vec3(0, 1, 0);
    // The solver had no part in this touch, so distance and impulse are zero; the normal is
    // flipped when the mover is b.
    swept_.push_back(Touch{key, a, b, 0.0f, 0.0f, ToGlm(result.m_hitPoint), a == &mover ? n : -n, 0});
  };

  for (const void* client : candidates_) {
    const auto* object = static_cast<const btCollisionObject*>(client);
    const int owner = object->getUserIndex();
    if (owner == kOwnerBody) {
      auto* body = static_cast<BodyEntry*>(object->getUserPointer());
      for (ColliderEntry* solid : body->solids) consider(*solid);
    } else if (owner == kOwnerCollider) {
      consider(*static_cast<ColliderEntry*>(object->getUserPointer()));
    }
  }
}

void ContactTracker::AddCollisionEvent(ColliderEntry* a, ColliderEntry* b, const Touch* first, std::size_t count) {
  Event ev{EventKind::kCollision, a, b, {}, glm::vec3(0.0f), VelocityOf(*a) - VelocityOf(*b), 0.0f};
  glm::vec3 normal(0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    const Touch& t = first[i];
    normal += t.normal_a;
    ev.impulse += t.impulse;
    // The cap limits just the list of points: with six touches, four are listed while all six
    // count in the impulse and the normal.
    if (ev.points.size() < kMaxReportedPoints) ev.points.push_back(ContactPoint{t.point, t.normal_a, t.distance});
  }
  const float len = glm::length(normal);
  ev.normal = len > 1e-6f ? normal / len : glm::vec3(0.0f);
  events_.push_back(std::move(ev));
}

void ContactTracker::Diff() {
  events_.clear();
  // Ended pairs first, so a collider that moved from one trigger into the next leaves before it enters.
  std::size_t i = 0, j = 0;
  while (i < pairs_.size() || j < next_pairs_.size()) {
    // Merges the two sorted lists: the smaller key is in one list only. Old 5, 9 and new 9, 12 end
    // pair 5, and the second pass starts pair 12; 9 is in both and stays silent.
    if (j == next_pairs_.size() || (i < pairs_.size() && pairs_[i].key < next_pairs_[j].key)) {
      if (pairs_[i].trigger) events_.push_back(Event{EventKind::kTriggerExit, pairs_[i].a, pairs_[i].b, {}, {}, {}, 0});
      ++i;
    } else if (i == pairs_.size() || next_pairs_[j].key < pairs_[i].key) {
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  i = 0;
  for (j = 0; j < next_pairs_.size(); ++j) {
    while (i < pairs_.size() && pairs_[i].key < next_pairs_[j].key) ++i;
    if (i < pairs_.size() && pairs_[i].key == next_pairs_[j].key) continue;
    const Pair& p = next_pairs_[j];
    if (p.trigger) {
      events_.push_back(Event{EventKind::kTriggerEnter, p.a, p.b, {}, {}, {}, 0});
    } else {
      AddCollisionEvent(p.a, p.b, &touches_[new_touch_begin_[j]], new_touch_count_[j]);
    }
  }
  // Keys are unique here thanks to checked_, so sorting makes the delivery order independent of
  // the order of the sweep.
  std::sort(swept_.begin(), swept_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  for (const Touch& t : swept_) {
    if (IsTrigger(*t.a) || IsTrigger(*t.b)) {
      // Such a pair is not put into pairs_, so its exit has to be queued right away, behind its
      // enter.
      events_.push_back(Event{EventKind::kTriggerEnter, t.a, t.b, {}, {}, {}, 0});
      events_.push_back(Event{EventKind::kTriggerExit, t.a, t.b, {}, {}, {}, 0});
    } else {
      AddCollisionEvent(t.a, t.b, &t, 1);
    }
  }
}

namespace {

// The objects that hear about a collider's contacts: its own, and its body's when that is another one.
template <typename Hook>
void DeliverSide(ColliderEntry& self, ColliderEntry& other, Hook hook) {
  auto valid = [&] { return self.alive && other.alive; };
  SceneObject& own = self.collider->object();
  DeliverToObject(own, valid, hook);
  // The first object's handlers may have removed the collider or its body, so both are tested
  // before the body is used.
  if (!valid() || !self.body || !self.body->alive) return;
  SceneObject& body_object = self.body->rb->object();
  if (&body_object != &own) DeliverToObject(body_object, valid, hook);
}

Collision Mirror(const Collision& c, RigidBody* other_body) {
  Collision m;
  m.collider = c.other;
  m.other = c.collider;
  m.other_body = other_body;
  m.contacts = c.contacts;
  for (ContactPoint& p : m.contacts) p.normal = -p.normal;
  m.normal = -c.normal;
  m.relative_velocity = -c.relative_velocity;
  m.impulse = c.impulse;
  return m;
}

}  // namespace

void ContactTracker::Deliver() {
  // A counter, not a flag: a Forget inside a handler raises and lowers it again while this
  // delivery is still running.
  ++delivering_;
  for (std::size_t i = 0; i < events_.size(); ++i) {
    Event& ev = events_[i];
    ColliderEntry& a = *ev.a;
    ColliderEntry& b = *ev.b;
    // An earlier handler may have removed either collider. The entries themselves must stay
    // readable until delivery ends, as alive is read after handlers have run.
    if (!a.alive || !b.alive) continue;
    switch (ev.kind) {
      case EventKind::kTriggerEnter:
        // Marked before the handlers run, so if one of them removes a collider, Forget still sends
        // the matching exit to the other side. Swept pairs are not found here, and nothing is
        // marked.
        if (Pair* p = FindPair(KeyOf(&a, &b))) p->announced = true;
        DeliverSide(a, b, [&](Component& c) { ContactDispatch::TriggerEnter(c, *b.collider); });
        if (a.alive && b.alive)
          DeliverSide(b, a, [&](Component& c) { ContactDispatch::TriggerEnter(c, *a.collider); });
        break;
      case EventKind::kTriggerExit:
        DeliverSide(a, b, [&](Component& c) { ContactDispatch::TriggerExit(c, *b.collider); });
        if (a.alive && b.alive)
          DeliverSide(b, a, [&](Component& c) { ContactDispatch::TriggerExit(c, *a.collider); });
        break;
      case EventKind::kCollision: {
        Collision seen_by_a;
        seen_by_a.collider = a.collider;
        seen_by_a.other = b.collider;
        seen_by_a.other_body = b.body && b.body->alive ? b.body->rb : nullptr;
        seen_by_a.contacts = std::move(ev.points);
        seen_by_a.normal = ev.normal;
        seen_by_a.relative_velocity = ev.relative_velocity;
        seen_by_a.impulse = ev.impulse;
        // Both views are complete before the first handler runs, so what a's side changes does not
        // alter what b's side is told.
        const Collision seen_by_b = Mirror(seen_by_a, a.body && a.body->alive ? a.body->rb : nullptr);
        DeliverSide(a, b, [&](Component& c) { ContactDispatch::Collide(c, seen_by_a); });
        if (a.alive && b.alive) DeliverSide(b, a, [&](Component& c) { ContactDispatch::Collide(c, seen_by_b); });
        break;
      }
    }
  }
  events_.clear();
  --delivering_;
}

void ContactTracker::Forget(ColliderEntry& entry) {
  std::vector<ColliderEntry*> left;
  auto out = pairs_.begin();
  for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
    if (it->a == &entry || it->b == &entry) {
      // A pair still waiting for its enter vanishes silently; otherwise an exit would arrive
      // without one.
      if (it->trigger && it->announced) left.push_back(it->a == &entry ? it->b : it->a);
    } else {
      *out++ = *it;
    }
  }
  // The remaining pairs keep their order, so pairs_ stays sorted, and the removal is finished
  // before a handler can run.
  pairs_.erase(out, pairs_.end());
  ++delivering_;
  for (ColliderEntry* other : left) {
    if (!other->alive) continue;
    // Validity depends on the other side alone, since this entry is the one leaving; its collider
    // must still exist for the calls.
    auto valid = [&] { return other->alive; };
    auto hook = [&](Component& c) { ContactDispatch::TriggerExit(c, *entry.collider); };
    SceneObject& own = other->collider->object();
    DeliverToObject(own, valid, hook);
    if (other->alive && other->body && other->body->alive && &other->body->rb->object() != &own) {
      DeliverToObject(other->body->rb->object(), valid, hook);
    }
  }
  --delivering_;
}

}  // namespace engine::detail
