#pragma once
// Works out, after each physics step, which collider pairs began or stopped touching, and delivers the
// trigger enter/exit and collision calls to both sides.
//
// Touching comes from Bullet's contact points, with a little hysteresis so a resting contact does not flicker:
// a solid pair starts touching when a point is within 5 mm or the solver pushed it, and stops once no point is
// within 2 cm; a trigger pair starts on overlap and stops once no point is within 1 cm. Anything that moved
// further than its own width since the last step is also swept along its path against triggers (and, for a
// continuous-collision body moved by code, against solids), so a pair that met and parted within one step
// still reports its enter and exit. (Two shapes apart at both ends of a straight move can only have met in
// between if the move was longer than their two widths together, so slower movers need no sweep.)
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"

namespace engine::detail {

struct ColliderEntry;

class ContactTracker {
 public:
  void Update(PhysicsWorld::Impl& impl);
  // A collider leaves the world: every trigger pair it was part of ends, reported to the other side only.
  void Forget(ColliderEntry& entry);
  bool delivering() const { return delivering_ > 0; }

 private:
  struct Touch {
    std::uint64_t key;
    ColliderEntry* a;  // lower id
    ColliderEntry* b;
    float distance;
    float impulse;
    glm::vec3 point;
    glm::vec3 normal_a;  // towards a
    std::uint32_t order;
  };
  struct Pair {
    std::uint64_t key;
    ColliderEntry* a;
    ColliderEntry* b;
    bool trigger;
    bool announced;  // its enter has gone out: only then can an exit follow
  };
  // One pair's points, side by side in touches_ (none when read from a manifold's memo), and what they add
  // up to.
  struct Run {
    std::uint64_t key;
    std::size_t begin;
    std::size_t count;
    ColliderEntry* a;
    ColliderEntry* b;
    float min_distance;
    float impulse;
  };
  // What one manifold's points came to at the last update. A manifold between two objects that slept through
  // the whole step was neither refreshed nor solved, so its pairs come out as they did then.
  struct Memo {
    const btPersistentManifold* manifold;
    const btCollisionObject* body0;
    const btCollisionObject* body1;
    int points;
    std::size_t first_run;
    std::size_t run_count;
  };
  enum class EventKind { kTriggerEnter, kTriggerExit, kCollision };
  struct Event {
    EventKind kind;
    ColliderEntry* a;
    ColliderEntry* b;
    // Collisions, as a sees them.
    std::vector<ContactPoint> points;
    glm::vec3 normal{0.0f};
    glm::vec3 relative_velocity{0.0f};
    float impulse = 0.0f;
  };

  // False when the gathering must be done again without the memos (a pair spread over two manifolds, or a
  // remembered pair that would start touching).
  bool Gather(PhysicsWorld::Impl& impl, bool use_memos);
  void AddRuns(std::size_t first_touch);
  const Memo* FindMemo(const btPersistentManifold* manifold);
  void Sweep(PhysicsWorld::Impl& impl);
  void SweepFrom(PhysicsWorld::Impl& impl, ColliderEntry& mover);
  void Diff();
  void Deliver();
  bool WasTouching(std::uint64_t key) const;
  Pair* FindPair(std::uint64_t key);
  bool IsTouchingNow(std::uint64_t key) const;
  void AddCollisionEvent(ColliderEntry* a, ColliderEntry* b, const Touch* first, std::size_t count);

  std::vector<Pair> pairs_;       // touching after the last update, sorted by key
  std::vector<Pair> next_pairs_;  // being built
  std::vector<Touch> touches_;
  std::vector<Run> runs_;  // sorted by key
  std::vector<Memo> memos_;  // the last update's, in the order Bullet listed the manifolds
  std::size_t memo_cursor_ = 0;           // where the next manifold's memo is looked for first
  std::vector<std::size_t> memo_order_;  // memos_ by manifold, made only when the order was left
  std::vector<Run> memo_runs_;
  std::vector<Memo> next_memos_;
  std::vector<Run> next_memo_runs_;
  std::vector<std::size_t> new_touch_begin_;  // per next pair: its first touch (solid pairs' data)
  std::vector<std::size_t> new_touch_count_;
  std::vector<Touch> swept_;      // met and parted (or passed) within the step
  std::vector<std::uint64_t> checked_;
  std::vector<const void*> candidates_;
  btNodeStack stack_;
  std::vector<Event> events_;
  int delivering_ = 0;
};

}  // namespace engine::detail
