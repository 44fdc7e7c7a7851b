#include "game/look/find_named.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace match_build {

// Tests an object before its children and takes them in order, so of several sharing a name the
// first met wins.
engine::SceneObject* FindNamed(engine::SceneObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (engine::Transform* child : root.transform().children()) {
    if (engine::SceneObject* found = FindNamed(child->object(), name)) return found;
  }
  return nullptr;
}

}  // namespace match_build
