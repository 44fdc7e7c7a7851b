/*
 * Simulates a rectangular patch of cloth as a Bullet soft body and publishes its node positions.
 * Setters check and store a value, then mark the physics entry dirty, or refill the flat rest grid
 * when there is no entry. ClothBeforeStep has to run ahead of Bullet's step, to rebuild a dirty
 * patch and carry the pinned nodes along with the object. ClothAfterStep follows it, pushing free
 * nodes out of the capsules before copying positions into nodes_.
 */
#include "engine/physics/cloth.h"

#include <BulletSoftBody/btSoftBodyHelpers.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

namespace {

// Row 0 is the top edge, so y is flipped. With size 2 by 2 and 12 nodes a side, node (0, 0) lies
// at (-1, 1) and node (11, 11) at (1, -1).
glm::vec3 RestLocal(const Cloth& c, int x, int y) {
  const float fx = c.resolution_x() > 1 ? static_cast<float>(x) / static_cast<float>(c.resolution_x() - 1) : 0.0f;
  const float fy = c.resolution_y() > 1 ? static_cast<float>(y) / static_cast<float>(c.resolution_y() - 1) : 0.0f;
  return glm::vec3((fx - 0.5f) * c.size().x, (0.5f - fy) * c.size().y, 0.0f);
}

glm::vec3 ToWorld(const detail::Pose& pose, const glm::vec3& local) {
  return pose.position + pose.rotation * (pose.scale * local);
}

bool Bad(const Component& c, const char* what, float value) {
  Log::Error(std::string("cloth on '") + c.object().name() + "': " + what + " " + std::to_string(value) +
             " is out of range; kept the old value");
  return false;
}

}  // namespace

// Leaves nodes_, entry_ and physics_ at their defaults, so a copy never shares the source's soft
// body. A new designer value must be added to this list or copies will lose it.
Cloth::Cloth(const Cloth& other)
    : Component(other),
      size_(other.size_),
      resolution_x_(other.resolution_x_),
      resolution_y_(other.resolution_y_),
      pinned_edges_(other.pinned_edges_),
      stiffness_(other.stiffness_),
      mass_(other.mass_),
      damping_(other.damping_),
      thickness_(other.thickness_),
      capsules_(other.capsules_) {}

Cloth::~Cloth() = default;

void Cloth::OnActivate() {
  FillRestShape();
  physics_.Join(*this);
}

void Cloth::OnDeactivate() { physics_.Leave(); }

// A live cloth only gets a flag here, so several setters called between two steps cost one
// rebuild.
void Cloth::Changed() {
  if (entry_) entry_->dirty = true;
  else FillRestShape();
}

void Cloth::set_size(const glm::vec2& size) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))) {
    Bad(*this, "size", std::min(size.x, size.y));
    return;
  }
  size_ = size;
  Changed();
}

void Cloth::set_resolution(int nodes_x, int nodes_y) {
  if (nodes_x < 2 || nodes_y < 2 || nodes_x > 128 || nodes_y > 128) {
    Bad(*this, "resolution", static_cast<float>(std::min(nodes_x, nodes_y)));
    return;
  }
  resolution_x_ = nodes_x;
  resolution_y_ = nodes_y;
  Changed();
}

void Cloth::set_pinned_edges(std::uint32_t edges) {
  pinned_edges_ = edges & (kTop | kBottom | kLeft | kRight);
  Changed();
}

void Cloth::set_stiffness(float stiffness) {
  if (!(stiffness >= 0 && stiffness <= 1)) {
    Bad(*this, "stiffness", stiffness);
    return;
  }
  stiffness_ = stiffness;
  Changed();
}

void Cloth::set_mass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    Bad(*this, "mass", mass);
    return;
  }
  mass_ = mass;
  Changed();
}

void Cloth::set_damping(float damping) {
  if (!(damping >= 0 && damping <= 1)) {
    Bad(*this, "damping", damping);
    return;
  }
  damping_ = damping;
  Changed();
}

void Cloth::set_thickness(float thickness) {
  if (!(thickness >= 0) || !std::isfinite(thickness)) {
    Bad(*this, "thickness", thickness);
    return;
  }
  // Needs no rebuild: ClothAfterStep reads the thickness afresh each step.
  thickness_ = thickness;
}

void Cloth::SetCapsuleColliders(const std::vector<CapsuleCollider*>& capsules) {
  capsules_.clear();
  for (CapsuleCollider* c : capsules) {
    if (!c) continue;
    capsules_.push_back(MakeWeak(c));
  }
}

std::vector<CapsuleCollider*> Cloth::capsule_colliders() const {
  std::vector<CapsuleCollider*> out;
  for (const auto& ref : capsules_) {
    if (CapsuleCollider* c = ref.get()) out.push_back(c);
  }
  return out;
}

bool Cloth::IsPinned(int x, int y) const {
  return ((pinned_edges_ & kTop) && y == 0) || ((pinned_edges_ & kBottom) && y == resolution_y_ - 1) ||
         ((pinned_edges_ & kLeft) && x == 0) || ((pinned_edges_ & kRight) && x == resolution_x_ - 1);
}

void Cloth::FillRestShape() {
  const detail::Pose pose = detail::WorldPose(transform());
  nodes_.resize(static_cast<std::size_t>(resolution_x_ * resolution_y_));
  for (int y = 0; y < resolution_y_; ++y) {
    for (int x = 0; x < resolution_x_; ++x) nodes_[NodeIndex(x, y)] = ToWorld(pose, RestLocal(*this, x, y));
  }
}

namespace detail {

// The world refers to the soft body by plain pointer, so it is removed there before being freed.
// Clearing the tracks makes each capsule start without a velocity after a rebuild.
void DestroyCloth(PhysicsWorld::Impl& impl, ClothEntry& e) {
  if (e.soft) {
    impl.dynamics->removeSoftBody(e.soft.get());
    e.soft.reset();
  }
  e.pinned.clear();
  e.pinned_local.clear();
  e.tracks.clear();
}

// Starts again from the flat rest shape at the object's present pose, so any drape or swing the
// cloth had is lost.
void BuildCloth(PhysicsWorld::Impl& impl, ClothEntry& e) {
  DestroyCloth(impl, e);
  e.dirty = false;
  Cloth& c = *e.cloth;
  const Pose pose = WorldPose(c.transform());
  const int rx = c.resolution_x_;
  const int ry = c.resolution_y_;
  // Corner 00 is the top left; Bullet runs x from corner 00 to 10 and y from 00 to 01.
  btSoftBody* soft = btSoftBodyHelpers::CreatePatch(
      impl.dynamics->getWorldInfo(), ToBt(ToWorld(pose, RestLocal(c, 0, 0))),
      ToBt(ToWorld(pose, RestLocal(c, rx - 1, 0))), ToBt(ToWorld(pose, RestLocal(c, 0, ry - 1))),
      ToBt(ToWorld(pose, RestLocal(c, rx - 1, ry - 1))), rx, ry, 0, true);
  e.soft.reset(soft);
  btSoftBody::Material* material = soft->m_materials[0];
  material->m_kLST = c.stiffness_;
  material->m_kAST = c.stiffness_;
  soft->m_cfg.piterations = 6;
  soft->m_cfg.kDP = c.damping_;
  soft->m_cfg.collisions = 0;  // the capsules are handled here, nothing else touches the nets
  // Shared among all nodes before any are pinned, so the pinned nodes' share does not hang. With
  // the defaults, 144 nodes get 1/144 kg each, and pinning the top 12 leaves 132/144, about 0.92
  // kg, free.
  soft->setTotalMass(c.mass_, false);
  for (int y = 0; y < ry; ++y) {
    for (int x = 0; x < rx; ++x) {
      if (!c.IsPinned(x, y)) continue;
      const int i = c.NodeIndex(x, y);
      // Zero mass means zero inverse mass to Bullet: the solver leaves the node in place, and
      // PushOut skips it by the same value.
      soft->setMass(i, 0);
      e.pinned.push_back(i);
      e.pinned_local.push_back(RestLocal(c, x, y));
    }
  }
  impl.dynamics->addSoftBody(soft, kGroupCloth, 0);
  e.synced = pose;
  c.nodes_.resize(static_cast<std::size_t>(rx * ry));
  for (int i = 0; i < soft->m_nodes.size(); ++i) c.nodes_[static_cast<std::size_t>(i)] = ToGlm(soft->m_nodes[i].m_x);
}

void ClothBeforeStep(PhysicsWorld::Impl& impl, ClothEntry& e) {
  if (e.dirty || !e.soft) BuildCloth(impl, e);
  const Pose pose = WorldPose(e.cloth->transform());
  // Scale counts as well, because ToWorld applies it to the pinned positions.
  if (SamePlacement(pose, e.synced) && pose.scale == e.synced.scale) return;
  // The pinned edge goes where the object went.
  for (std::size_t k = 0; k < e.pinned.size(); ++k) {
    btSoftBody::Node& n = e.soft->m_nodes[e.pinned[k]];
    // m_q is the position Bullet derives velocity from; setting it along with m_x keeps the jump
    // from turning into speed.
    n.m_x = n.m_q = ToBt(ToWorld(pose, e.pinned_local[k]));
    n.m_v = btVector3(0, 0, 0);
  }
  e.synced = pose;
}

namespace {

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment of no length gives t = 0, hence a, instead of a division by zero.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

// Moves every free node out of one capsule position, and lets it move at least as fast as the capsule
// along the push, so the cloth is carried rather than bounced.
void PushOut(btSoftBody& soft, const glm::vec3& a, const glm::vec3& b, float radius, const glm::vec3& velocity,
             const glm::vec3& cloth_normal) {
  for (int i = 0; i < soft.m_nodes.size(); ++i) {
    btSoftBody::Node& n = soft.m_nodes[i];
    if (n.m_im <= 0) continue;
    const glm::vec3 p = ToGlm(n.m_x);
    const glm::vec3 c = ClosestOnSegment(a, b, p);
    const glm::vec3 d = p - c;
    const float dist2 = glm::dot(d, d);
    if (dist2 >= radius * radius) continue;
    const float dist = std::sqrt(dist2);
    // A node right on the axis has no direction of its own, so it leaves along the cloth's normal,
    // turned to agree with the capsule's motion.
    glm::vec3 normal = dist > 1e-6f ? d / dist : cloth_normal;
    if (dist <= 1e-6f && glm::dot(normal, velocity) < 0) normal = -normal;
    n.m_x = ToBt(c + normal * radius);
    const float along = glm::dot(ToGlm(n.m_v), normal);
    const float pushed = glm::dot(velocity, normal);
    // Adds only the shortfall along the normal: with the capsule pushing at 5, a node moving at 2
    // gains 3 and one at 6 is left alone.
    if (along < pushed) n.m_v += ToBt(normal * (pushed - along));
  }
}

}  // namespace

void ClothAfterStep(PhysicsWorld::Impl&, ClothEntry& e, float dt) {
  if (!e.soft) return;
  Cloth& c = *e.cloth;
  btSoftBody& soft = *e.soft;
  const glm::vec3 cloth_normal = e.synced.rotation * glm::vec3(0, 0, 1);
  // Built anew each step, so a capsule that is inactive now loses its track and does not sweep
  // across from its old place when it returns.
  std::vector<ClothEntry::CapsuleTrack> tracks;
  for (const auto& ref : c.capsules_) {
    const CapsuleCollider* capsule = ref.get();
    if (!capsule || !capsule->object().active_in_hierarchy()) continue;
    glm::vec3 a, b;
    float r;
    capsule->WorldSegment(a, b, r);
    const float reach = r + c.thickness_;
    // A capsule without a track counts as having stood still: no velocity and a single slice.
    glm::vec3 pa = a, pb = b;
    for (const auto& t : e.tracks) {
      if (t.capsule == capsule) {
        pa = t.a;
        pb = t.b;
      }
    }
    const glm::vec3 velocity = dt > 0 ? (0.5f * (a + b) - 0.5f * (pa + pb)) / dt : glm::vec3(0.0f);
    // A fast capsule sweeps the nets in slices no thicker than its radius.
    const float travel = glm::length(0.5f * (a + b) - 0.5f * (pa + pb));
    // A travel of 0.25 with a reach of 0.1 gives ceil(2.5) = 3 slices. Beyond eight reaches the
    // count stays at 8 and the slices grow longer.
    const int slices = std::clamp(static_cast<int>(std::ceil(travel / std::max(reach, 1e-3f))), 1, 8);
    // Starts at 1 because slice 0 would be the position handled last step; the last slice is
    // exactly the current one.
    for (int s = 1; s <= slices; ++s) {
      const float f = static_cast<float>(s) / static_cast<float>(slices);
      PushOut(soft, glm::mix(pa, a, f), glm::mix(pb, b, f), reach, velocity, cloth_normal);
    }
    tracks.push_back({capsule, a, b});
  }
  e.tracks = std::move(tracks);
  c.nodes_.resize(static_cast<std::size_t>(soft.m_nodes.size()));
  for (int i = 0; i < soft.m_nodes.size(); ++i) c.nodes_[static_cast<std::size_t>(i)] = ToGlm(soft.m_nodes[i].m_x);
}

}  // namespace detail

}  // namespace engine
