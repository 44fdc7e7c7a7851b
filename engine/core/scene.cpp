/*
 * Holds a scene's objects in one flat vector and answers lookups by scanning it, while the
 * hierarchy itself lives in the transforms. Adopt and Release pass ownership in and out and keep
 * scene_index_ equal to the object's slot, which spares Release a search.
 */
#include "engine/core/scene.h"

#include "engine/core/scene_object.h"

namespace engine {

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (!o->transform().parent()) out.push_back(o.get());
  }
  return out;
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->name() == name && !o->destroy_pending()) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::FindWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (o->tag() == tag && o->active_in_hierarchy() && !o->destroy_pending()) out.push_back(o.get());
  }
  return out;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
  object->scene_ = this;
  object->scene_index_ = objects_.size();
  objects_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
  const std::size_t i = object.scene_index_;
  std::unique_ptr<SceneObject> out = std::move(objects_[i]);
  // The last object fills the gap, so order is not kept: releasing slot 1 of 4 puts the object
  // from slot 3 there. When the released object is itself last, the slot is already null and must
  // not be dereferenced.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->scene_index_ = i;
  }
  objects_.pop_back();
  return out;
}

}  // namespace engine
