/*
 * Stores a scene object's pose relative to its parent and works out world values on request
 * through the parent chain. Setters write local values and pass through Touch, which raises the
 * version and forgets the pose of the previous physics step; the world setters first convert into
 * the parent's space. LocalToWorld keeps its matrix together with the version, parent and parent
 * stamp it was made from, while world rotation and scale are composed separately up the chain.
 * Re-parenting edits both child lists, restores the world pose if asked, and tells the owning
 * object last.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"

namespace engine {

void Transform::set_local_position(const glm::vec3& p) {
  local_position_ = p;
  Touch();
}
void Transform::set_local_rotation(const glm::quat& q) {
  local_rotation_ = glm::normalize(q);
  Touch();
}
void Transform::set_local_scale(const glm::vec3& s) {
  local_scale_ = s;
  Touch();
}
glm::vec3 Transform::local_euler_angles() const { return QuatToEuler(local_rotation_); }
void Transform::set_local_euler_angles(const glm::vec3& degrees) { set_local_rotation(EulerToQuat(degrees)); }

namespace {
// Every world matrix computed gets a stamp never given before, so a child can tell that its parent's changed.
std::uint64_t g_next_world_stamp = 1;
}  // namespace

glm::mat4 Transform::LocalToWorld() const {
  // Kept until this transform's own values, its parent or the parent's world matrix change: the chain is still
  // walked to check, but nothing is multiplied again for the thousand objects that stand still.
  std::uint64_t parent_stamp = 0;
  if (parent_) {
    // Called for its side effect: it brings the parent's cached matrix and stamp up to date, and
    // both are read directly below.
    parent_->LocalToWorld();
    parent_stamp = parent_->world_stamp_;
  }
  // Stamp 0 means nothing has been computed yet. A moved parent has a new stamp, so a child whose
  // own version is unchanged still misses here and is multiplied again.
  if (world_stamp_ != 0 && world_version_ == version_ && world_parent_ == parent_ && world_parent_stamp_ == parent_stamp) {
    return world_matrix_;
  }
  // Scale applies first, then rotation, then translation. With scale 2, a yaw of 90 degrees and
  // position (0,0,5), the point (1,0,0) becomes (2,0,0), then (0,0,-2), then (0,0,3).
  const glm::mat4 m = glm::translate(glm::mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                      glm::scale(glm::mat4(1.0f), local_scale_);
  world_matrix_ = parent_ ? parent_->world_matrix_ * m : m;
  world_version_ = version_;
  world_parent_ = parent_;
  world_parent_stamp_ = parent_stamp;
  world_stamp_ = g_next_world_stamp++;
  return world_matrix_;
}

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(local_position_, 1.0f)) : local_position_;
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * local_rotation_) : local_rotation_;
}

// A plain product per axis: the shear that a rotated child gets under an unevenly scaled parent
// cannot be expressed here.
glm::vec3 Transform::lossy_scale() const { return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_; }

void Transform::set_position(const glm::vec3& p) {
  // Goes through the inverse of the parent's matrix, so no scale component up the chain may be
  // zero.
  local_position_ = parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(p, 1.0f)) : p;
  Touch();
}

void Transform::set_rotation(const glm::quat& q) {
  local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Touch();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  set_position(p);
  set_rotation(q);
}

glm::vec3 Transform::euler_angles() const { return QuatToEuler(rotation()); }
void Transform::set_euler_angles(const glm::vec3& degrees) { set_rotation(EulerToQuat(degrees)); }

void Transform::Rotate(const glm::vec3& local_euler_degrees) {
  // Multiplying on the right turns the object about its own axes rather than the parent's.
  set_local_rotation(local_rotation_ * EulerToQuat(local_euler_degrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& world_up) {
  const glm::vec3 dir = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  set_rotation(LookRotation(dir, world_up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local_point) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local_point, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world_point) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world_point, 1.0f));
}
glm::vec3 Transform::TransformVector(const glm::vec3& local_vec) const {
  // w = 0 leaves out the translation; scale still applies, unlike in TransformDirection.
  return glm::vec3(LocalToWorld() * glm::vec4(local_vec, 0.0f));
}

void Transform::SetParent(Transform* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // These must be read before parent_ changes, because they are derived through the old parent.
  const glm::vec3 world_pos = position();
  const glm::quat world_rot = rotation();
  const glm::vec3 world_scale = lossy_scale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    set_position(world_pos);
    set_rotation(world_rot);
    // World scale 2 under a parent of scale 4 becomes local scale 0.5. On an axis where the
    // parent's scale is 0 no local value could restore it, so 0 is stored.
    const glm::vec3 ps = parent_ ? parent_->lossy_scale() : glm::vec3(1.0f);
    local_scale_ = glm::vec3(ps.x != 0 ? world_scale.x / ps.x : 0, ps.y != 0 ? world_scale.y / ps.y : 0,
                             ps.z != 0 ? world_scale.z / ps.z : 0);
  }
  Touch();
  owner_->OnParentChanged();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// The walk starts at this transform itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_->name() == head) {
      if (slash == std::string_view::npos) return child;
      // Siblings may share a name: when the rest of the path is not found under this one, the loop
      // goes on to the next match.
      if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

int Transform::sibling_index() const {
  if (!parent_) return 0;
  const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // The range is that of the list without this transform. Moving A in A, B, C to index 2 leaves B,
  // C and inserts at the end; SetAsLastSibling passes 3, which is clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Euler angles in degrees, applied z first, then x, then y: the order tools for y-up scenes use, so authored
// angles read naturally (yaw about y last).
glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q_in) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q_in));
  // m = Ry * Rx * Rz; m[col][row].
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Within about 0.8 degrees of straight up or down, y and z turn about the same axis and cannot
    // be told apart, so the whole turn goes to y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  // Angles come out from 0 up to 360: -30 becomes 330.
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

// Builds right, up and forward axes at right angles to each other; up is only a hint and need not
// be perpendicular. forward must have a length, which LookAt checks before calling.
glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);  // forward parallel to up
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
