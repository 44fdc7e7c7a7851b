/*
 * Finds which flat circles and boxes overlap and reports the changes as trigger enters and exits.
 * Colliders register when activated; Update takes a snapshot of their poses, tests the pairs,
 * compares the result with pairs_ from the previous update and stores the new state before it
 * calls handlers. A handler may remove colliders, so a removed entry is marked not alive and kept
 * in retired_ until the outermost delivery ends, which keeps the raw Entry pointers in events
 * usable.
 */
#include "engine/physics/overlap_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/physics_internal.h"

namespace engine {

namespace {

glm::vec2 Rotate(const glm::vec2& v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

// The turn about z of a rotation, read from where it sends the x axis.
float AngleOf(const glm::quat& q) {
  const glm::vec3 x = q * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

// Gives the signed turn between two angles, between -pi and pi, so a blend goes the short way
// round. From 3.0 to -3.0 the difference is -6.0; adding pi gives -2.858, the negative branch
// lifts it to 3.425, and taking pi off leaves 0.283.
float ShortestTurn(float from, float to) {
  constexpr float kPi = 3.14159265358979f;
  float d = std::fmod(to - from + kPi, 2 * kPi);
  if (d < 0) d += 2 * kPi;
  return d - kPi;
}

// Works in the box's own frame, where clamping the circle's centre gives the nearest point of the
// box. A centre inside the box clamps to itself, so the distance is zero and any radius overlaps.
bool CircleBox(const glm::vec2& c, float r, const Shape2D& box) {
  const glm::vec2 local = Rotate(c - box.center, -box.angle);
  const glm::vec2 nearest = glm::clamp(local, -box.half_size, box.half_size);
  const glm::vec2 d = local - nearest;
  return glm::dot(d, d) <= r * r;
}

// Separating axes of two boxes: each box's two edge directions.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
  // The order matters: the projections below take entries 0 and 1 as a's edges and 2 and 3 as b's.
  const glm::vec2 axes[4] = {Rotate({1, 0}, a.angle), Rotate({0, 1}, a.angle), Rotate({1, 0}, b.angle),
                             Rotate({0, 1}, b.angle)};
  const glm::vec2 d = b.center - a.center;
  for (const glm::vec2& axis : axes) {
    // Half the length of the box's shadow on the axis. A 20 by 20 box seen at 45 degrees gives 10
    // * 0.707 + 10 * 0.707, about 14.1.
    const float ra = a.half_size.x * std::abs(glm::dot(axes[0], axis)) + a.half_size.y * std::abs(glm::dot(axes[1], axis));
    const float rb = b.half_size.x * std::abs(glm::dot(axes[2], axis)) + b.half_size.y * std::abs(glm::dot(axes[3], axis));
    if (std::abs(glm::dot(d, axis)) > ra + rb) return false;
  }
  return true;
}

// The narrowest width of the shape, which sets how finely its motion is sliced: a 30 by 4 box
// counts as 4.
float SizeOf(const Shape2D& s) {
  return s.kind == Shape2D::Kind::kCircle ? 2 * s.radius : 2 * std::min(s.half_size.x, s.half_size.y);
}

}  // namespace

Shape2D Shape2D::Circle(const glm::vec2& center, float radius) {
  Shape2D s;
  s.kind = Kind::kCircle;
  s.center = center;
  s.radius = radius;
  return s;
}

Shape2D Shape2D::Box(const glm::vec2& center, const glm::vec2& size, float angle) {
  Shape2D s;
  s.kind = Kind::kBox;
  s.center = center;
  s.half_size = 0.5f * size;
  s.angle = angle;
  return s;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
  using K = Shape2D::Kind;
  if (a.kind == K::kCircle && b.kind == K::kCircle) {
    const glm::vec2 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
  }
  if (a.kind == K::kCircle) return CircleBox(a.center, a.radius, b);
  if (b.kind == K::kCircle) return CircleBox(b.center, b.radius, a);
  return BoxBox(a, b);
}

// ---- Collider2D ----------------------------------------------------------------------------------------

Collider2D::Collider2D(const Collider2D& other)
    : Collider(other), kind_(other.kind_), radius_(other.radius_), size_(other.size_) {}

// Still registered only if no Remove came first, since Remove and the overlap world's destructor
// both clear world_2d_.
Collider2D::~Collider2D() {
  if (world_2d_) world_2d_->Remove(*this);
}

void Collider2D::SetCircle(float radius) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
  if (!(radius > 0) || !std::isfinite(radius)) {
    Log::Error("2D collider on '" + object().name() + "': radius must be positive, got " + std::to_string(radius));
    return;
  }
  kind_ = Shape2D::Kind::kCircle;
  radius_ = radius;
}

void Collider2D::SetBox(const glm::vec2& size) {
  if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    Log::Error("2D collider on '" + object().name() + "': box size must be positive");
    return;
  }
  kind_ = Shape2D::Kind::kBox;
  size_ = size;
}

void Collider2D::OnActivate() {
  // A copied collider starts with a null world_2d_, because the copy constructor leaves it out,
  // and gets its own entry here.
  world_2d_ = &world().GetSystem<Overlap2DWorld>();
  world_2d_->Add(*this);
}

void Collider2D::OnDeactivate() {
  if (world_2d_) world_2d_->Remove(*this);
}

Shape2D Collider2D::WorldShape() const {
  detail::Pose pose = detail::WorldPose(transform());
  const float angle = AngleOf(pose.rotation);
  const glm::vec2 scale(std::abs(pose.scale.x), std::abs(pose.scale.y));
  const glm::vec2 centre = glm::vec2(pose.position) + Rotate(scale * glm::vec2(center()), angle);
  // A circle cannot become an ellipse, so it takes the larger scale: radius 10 under scale (2, 3)
  // becomes 30.
  if (kind_ == Shape2D::Kind::kCircle) return Shape2D::Circle(centre, radius_ * std::max(scale.x, scale.y));
  return Shape2D::Box(centre, size_ * scale, angle);
}

// ---- the overlap world ---------------------------------------------------------------------------------

Overlap2DWorld::Overlap2DWorld(World&) {}

Overlap2DWorld::~Overlap2DWorld() {
  // Colliders can outlive this system; without the reset their destructors would call Remove on a
  // dead object.
  for (auto& e : entries_) e->collider->world_2d_ = nullptr;
}

std::size_t Overlap2DWorld::collider_count() const { return entries_.size(); }

void Overlap2DWorld::Add(Collider2D& c) {
  for (const auto& e : entries_) {
    if (e->collider == &c) return;
  }
  auto e = std::make_unique<Entry>();
  e->collider = &c;
  // Ids rise with each registration and are not taken from removed entries, so a collider that is
  // added again forms new pairs.
  e->id = next_id_++;
  entries_.push_back(std::move(e));
}

void Overlap2DWorld::Remove(Collider2D& c) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->collider == &c; });
  if (it == entries_.end()) return;
  Entry* gone = it->get();
  gone->alive = false;
  // An Update further up the call stack may still hold this pointer in its events, so the entry is
  // parked, not freed.
  retired_.push_back(std::move(*it));
  entries_.erase(it);
  c.world_2d_ = nullptr;
  std::vector<Entry*> left;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != gone && p.b != gone) return false;
    // Only a partner whose enter was announced is owed an exit; other pairs are dropped silently.
    if (p.announced) left.push_back(p.a == gone ? p.b : p.a);
    return true;
  });
  // Only the other side hears of it: this side is the one switching off.
  ++delivering_;
  for (Entry* other : left) {
    // An exit handler may itself remove a later partner. Its entry stays readable because
    // delivering_ is above zero.
    auto valid = [&] { return other->alive; };
    detail::DeliverToObject(other->collider->object(), valid,
                            [&](Component& comp) { ContactDispatch::TriggerExit(comp, c); });
  }
  --delivering_;
  // Inside an Update's delivery the counter is still at least 1 here, so freeing waits for the
  // outer call.
  if (delivering_ == 0) retired_.clear();
}

// Keeps the parent's pose and the local pose apart, so that each can be blended by itself before
// ShapeAt joins them.
void Overlap2DWorld::FramesOf(const Collider2D& c, Frame2D& parent, Frame2D& local) {
  const Transform& t = c.transform();
  if (const Transform* p = t.parent()) {
    const detail::Pose pose = detail::WorldPose(*p);
    parent = Frame2D{glm::vec2(pose.position), AngleOf(pose.rotation), glm::vec2(pose.scale)};
  } else {
    parent = Frame2D{};
  }
  local = Frame2D{glm::vec2(t.local_position()), AngleOf(t.local_rotation()), glm::vec2(t.local_scale())};
}

Shape2D Overlap2DWorld::ShapeAt(const Collider2D& c, const Frame2D& parent, const Frame2D& local) {
  const float angle = parent.angle + local.angle;
  // The absolute value keeps radius and box size positive when an object is mirrored by a negative
  // scale.
  const glm::vec2 scale = glm::abs(parent.scale * local.scale);
  const glm::vec2 origin = parent.position + Rotate(parent.scale * local.position, parent.angle);
  const glm::vec2 centre = origin + Rotate(scale * glm::vec2(c.center()), angle);
  if (c.kind_ == Shape2D::Kind::kCircle) return Shape2D::Circle(centre, c.radius_ * std::max(scale.x, scale.y));
  return Shape2D::Box(centre, c.size_ * scale, angle);
}

void Overlap2DWorld::OnLateFrame(float) { Update(); }

void Overlap2DWorld::Update() {
  struct Now {
    Entry* e;
    Frame2D parent, local;
    Shape2D shape;
  };
  std::vector<Now> now;
  now.reserve(entries_.size());
  for (const auto& e : entries_) {
    Now n{e.get(), {}, {}, {}};
    FramesOf(*e->collider, n.parent, n.local);
    n.shape = ShapeAt(*e->collider, n.parent, n.local);
    now.push_back(n);
  }
  // Blending angles instead of end positions follows the arc. A marker 100 from the centre of a
  // parent that turns from 0 to 90 degrees is at about (70.7, 70.7) halfway, where a straight
  // blend would put it at (50, 50).
  auto lerp = [](const Frame2D& a, const Frame2D& b, float f) {
    return Frame2D{glm::mix(a.position, b.position, f), a.angle + ShortestTurn(a.angle, b.angle) * f,
                   glm::mix(a.scale, b.scale, f)};
  };
  // How many slices a collider's motion since the last update needs so no slice moves it more than half its size.
  auto slices_of = [&](const Now& n) {
    if (!n.e->has_last) return 1;
    const Shape2D before = ShapeAt(*n.e->collider, n.e->parent, n.e->local);
    const Shape2D mid = ShapeAt(*n.e->collider, lerp(n.e->parent, n.parent, 0.5f), lerp(n.e->local, n.local, 0.5f));
    // Measured in two legs through the midpoint, so that motion on a curve counts for more than
    // its chord.
    const float travel = glm::length(mid.center - before.center) + glm::length(n.shape.center - mid.center);
    const float size = std::max(SizeOf(n.shape), 1e-3f);
    // With a travel of 45 and a size of 20, 45 / 10 rounds up to 5 slices. The cap of 64 bounds
    // the cost, so beyond 32 sizes of travel the slices grow longer. The floor on size above
    // avoids a division by zero.
    return std::clamp(static_cast<int>(std::ceil(travel / (0.5f * size))), 1, 64);
  };
  std::vector<int> slices(now.size());
  for (std::size_t i = 0; i < now.size(); ++i) slices[i] = slices_of(now[i]);

  enum class Kind { kEnter, kExit };
  struct Event {
    Kind kind;
    Entry* a;
    Entry* b;
  };
  std::vector<Event> events;
  std::vector<Pair> next;
  for (std::size_t i = 0; i < now.size(); ++i) {
    for (std::size_t j = i + 1; j < now.size(); ++j) {
      Entry* a = now[i].e;
      Entry* b = now[j].e;
      if (&a->collider->object() == &b->collider->object()) continue;
      if (a->id > b->id) std::swap(a, b);
      // The lower id goes in the high half, so a pair has one key whichever collider comes first:
      // ids 3 and 7 always give 3 in the upper 32 bits and 7 in the lower.
      const std::uint64_t key = (static_cast<std::uint64_t>(a->id) << 32) | b->id;
      const bool was = std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.key == key; });
      const bool inside = Overlaps(now[i].shape, now[j].shape);
      bool crossed = false;
      const int n = std::max(slices[i], slices[j]);
      // The path matters only when the pair is apart now and was not recorded as overlapping;
      // otherwise the end states already decide the event.
      if (!inside && !was && n > 1) {
        // Both ends are left out, so 5 slices test the fractions 0.2, 0.4, 0.6 and 0.8. Both
        // colliders use the same fraction and are compared at the same moment.
        for (int k = 1; k < n && !crossed; ++k) {
          const float f = static_cast<float>(k) / static_cast<float>(n);
          auto at = [&](const Now& x) {
            return x.e->has_last ? ShapeAt(*x.e->collider, lerp(x.e->parent, x.parent, f), lerp(x.e->local, x.local, f))
                                 : x.shape;
          };
          crossed = Overlaps(at(now[i]), at(now[j]));
        }
      }
      // A pair that carries over counts as announced; a new one stays unannounced until its enter
      // is delivered below.
      if (inside) next.push_back(Pair{key, a, b, was});
      if (inside && !was) events.push_back({Kind::kEnter, a, b});
      if (!inside && was) events.push_back({Kind::kExit, a, b});
      // A pass-through sends both events in one update and leaves no pair behind, so the next
      // update starts with the two apart.
      if (crossed) {
        events.push_back({Kind::kEnter, a, b});
        events.push_back({Kind::kExit, a, b});
      }
    }
  }
  // Saved before handlers run, so whatever a handler moves is measured from the pose tested here.
  for (Now& n : now) {
    n.e->parent = n.parent;
    n.e->local = n.local;
    n.e->has_last = true;
  }
  std::sort(next.begin(), next.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // Replaced before delivery, so a Remove called by a handler works on the current pairs.
  pairs_ = std::move(next);

  ++delivering_;
  for (const Event& ev : events) {
    auto valid = [&] { return ev.a->alive && ev.b->alive; };
    if (ev.kind == Kind::kEnter) {
      const std::uint64_t key = (static_cast<std::uint64_t>(ev.a->id) << 32) | ev.b->id;
      // Searched by key because earlier handlers may have erased pairs. The flag is set before
      // this event's handlers run, so a Remove inside one finds the pair announced. A pass-through
      // finds no match.
      for (Pair& p : pairs_) {
        if (p.key == key) p.announced = true;
      }
    }
    // Checked again before the second side, since the first side's handlers may have removed
    // either collider.
    for (int side = 0; side < 2 && valid(); ++side) {
      Entry* self = side == 0 ? ev.a : ev.b;
      Collider2D& other = *(side == 0 ? ev.b : ev.a)->collider;
      detail::DeliverToObject(self->collider->object(), valid, [&](Component& comp) {
        if (ev.kind == Kind::kEnter) ContactDispatch::TriggerEnter(comp, other);
        else ContactDispatch::TriggerExit(comp, other);
      });
    }
  }
  --delivering_;
  if (delivering_ == 0) retired_.clear();
}

}  // namespace engine
