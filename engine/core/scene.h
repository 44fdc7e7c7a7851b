#pragma once
// A set of objects loaded together. The world has the current scene, a scene that survives loads, and while
// an asynchronous load runs, the scene being built.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  Scene(int index, std::string name) : index_(index), name_(std::move(name)) {}
  int index() const { return index_; }
  const std::string& name() const { return name_; }
  bool live() const { return live_; }
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  std::vector<SceneObject*> roots() const;
  // First object with this name anywhere in the scene.
  SceneObject* Find(std::string_view name) const;
  std::vector<SceneObject*> FindWithTag(std::string_view tag) const;

 private:
  friend class World;
  friend class SceneObject;
  void Adopt(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> Release(SceneObject& object);

  int index_;
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

// An asynchronous scene load: progress rises to 0.9 once the scene is built and stays there until activation
// is allowed; then the scene replaces the current one and the load is done.
struct SceneLoad {
  int index = -1;
  float progress = 0.0f;
  bool allow_activation = true;
  bool done = false;
};

}  // namespace engine
