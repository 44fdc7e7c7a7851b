#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World values are derived on demand:
// hierarchies here are shallow, and a cache would have to be invalidated on every parent change.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }

  // Local values.
  const glm::vec3& local_position() const { return local_position_; }
  const glm::quat& local_rotation() const { return local_rotation_; }
  const glm::vec3& local_scale() const { return local_scale_; }
  void set_local_position(const glm::vec3& p);
  void set_local_rotation(const glm::quat& q);
  void set_local_scale(const glm::vec3& s);
  glm::vec3 local_euler_angles() const;  // degrees
  void set_local_euler_angles(const glm::vec3& degrees);

  // World values.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossy_scale() const;
  void set_position(const glm::vec3& p);
  void set_rotation(const glm::quat& q);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 euler_angles() const;  // degrees
  void set_euler_angles(const glm::vec3& degrees);
  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

  // Local axes in world space: +z forward, +x right, +y up.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void Translate(const glm::vec3& world_delta) { set_position(position() + world_delta); }
  void Rotate(const glm::vec3& local_euler_degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& world_up = glm::vec3(0, 1, 0));

  glm::vec3 TransformPoint(const glm::vec3& local_point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world_point) const;
  glm::vec3 TransformDirection(const glm::vec3& local_dir) const { return rotation() * local_dir; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world_dir) const {
    return glm::inverse(rotation()) * world_dir;
  }
  glm::vec3 TransformVector(const glm::vec3& local_vec) const;

  // Hierarchy. keep_world keeps the world pose when re-parenting.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool keep_world = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  Transform* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;
  // Child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int sibling_index() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  // Bumped whenever this transform's own values are set from code; the physics layer uses it to tell a
  // teleport from its own integration.
  std::uint64_t version() const { return version_; }

  // Where the physics had this object one fixed step before its pose now (world values), so a renderer can
  // draw it between the two: fixed steps and frames do not line up, and a fast ball would judder. Set by the
  // physics after each step it moved the object; any other change of the transform forgets it.
  bool has_step_before() const { return has_step_before_; }
  const glm::vec3& step_before_position() const { return step_before_position_; }
  const glm::quat& step_before_rotation() const { return step_before_rotation_; }
  void SetStepBefore(const glm::vec3& position, const glm::quat& rotation) {
    step_before_position_ = position;
    step_before_rotation_ = rotation;
    has_step_before_ = true;
  }

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

 private:
  friend class World;
  friend class SceneObject;
  void Touch() {
    ++version_;
    has_step_before_ = false;
  }

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  std::uint64_t version_ = 0;
  bool has_step_before_ = false;
  // The last world matrix and what it was computed from.
  mutable glm::mat4 world_matrix_{1.0f};
  mutable std::uint64_t world_stamp_ = 0;  // 0: none yet
  mutable std::uint64_t world_version_ = 0;
  mutable const Transform* world_parent_ = nullptr;
  mutable std::uint64_t world_parent_stamp_ = 0;
  glm::vec3 step_before_position_{0.0f};
  glm::quat step_before_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
