#pragma once
// A named, tagged object of a scene: a transform, its components and its place in the hierarchy.
// Objects are owned by their scene; create them through the world, destroy them with Destroy().
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/weak_ref.h"

namespace engine {

class Scene;

class SceneObject {
 public:
  SceneObject(World& world, Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Which of kLayers layers the object is on (0 unless set); the physics world decides which layers meet.
  static constexpr int kLayers = 32;
  int layer() const { return layer_; }
  void set_layer(int layer);  // a layer outside 0 .. kLayers - 1 is refused with an error

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  Scene& scene() const { return *scene_; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // Depth first, this object included; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Child object by name or '/'-separated path.
  SceneObject* FindChild(std::string_view path) const;

  // Deep copy of this object, its children and their components, as a new object under parent (or at the
  // root of the active scene). Every Ref and WeakRef field of the copies that named something inside the tree
  // names its copy (clone_map.h); then each copy's OnCloned runs.
  SceneObject& Clone(SceneObject* parent = nullptr) const;

  // Destruction waits for the end of the current step, so callers up the stack stay valid.
  void Destroy();
  bool destroy_pending() const { return destroy_pending_; }

  // The root of this object moves to the scene that survives scene loads.
  void KeepAcrossLoads();

  WeakRef<SceneObject> weak() { return WeakRef<SceneObject>(this, alive_); }
  const std::shared_ptr<void>& alive_token() const { return alive_; }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;

  void RegisterComponent(std::unique_ptr<Component> component);
  void OnParentChanged();
  void RefreshActive(bool notify);
  static SceneObject& CloneOne(const SceneObject& source, SceneObject* parent, World& world, CloneMap& map,
                               CloneRecorder& recorder);

  World* world_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<void> alive_ = std::make_shared<int>(0);
  std::size_t scene_index_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
};

template <typename T>
WeakRef<T> MakeWeak(T* component) {
  if (!component) return {};
  return WeakRef<T>(component, component->object().alive_token());
}
inline WeakRef<SceneObject> MakeWeak(SceneObject* object) { return object ? object->weak() : WeakRef<SceneObject>(); }

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  if constexpr (std::is_copy_constructible_v<T>) {
    ref.cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  RegisterComponent(std::move(component));
  return ref;
}

template <typename T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    if (T* t = child->object().GetComponentInChildren<T>(include_inactive)) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  if (!include_inactive && !active_in_hierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children()) {
    for (T* t : child->object().GetComponentsInChildren<T>(include_inactive)) out.push_back(t);
  }
  return out;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->object().GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
