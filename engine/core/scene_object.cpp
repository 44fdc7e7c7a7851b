/*
 * Keeps an object's place in the hierarchy, its active state and its scene consistent, and copies
 * whole object trees. Each object caches whether it is active in the hierarchy; RefreshActive
 * recomputes that flag after a switch or a change of parent and passes it down, telling the world
 * which components to activate or deactivate. Cloning builds every copy first, then redirects
 * recorded references, then runs OnCloned.
 */
#include "engine/core/scene_object.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Components go first, in reverse order of addition, while the object is still whole.
  while (!components_.empty()) components_.pop_back();
}

void SceneObject::RegisterComponent(std::unique_ptr<Component> component) {
  // The owner is set before the world hears of the component, so whatever the world does with it
  // can already reach its object.
  component->object_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  world_->OnComponentAdded(ref);
}

void SceneObject::set_layer(int layer) {
  if (layer < 0 || layer >= kLayers) {
    Log::Error("'" + name_ + "': layer " + std::to_string(layer) + " is not one of 0 to " + std::to_string(kLayers - 1));
    return;
  }
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  RefreshActive(true);
}

void SceneObject::RefreshActive(bool notify) {
  const Transform* parent = transform_.parent();
  const bool now = active_self_ && (!parent || parent->object().active_in_hierarchy_);
  // An unchanged result ends the walk, since the children depend only on this flag. Under an
  // inactive parent, SetActive(false) on a child changes active_self_ but stops here: the child
  // was already inactive in the hierarchy.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  const bool live = notify && scene_->live() && !destroy_pending_;
  if (live) {
    // Index loops: a hook may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (now) {
        if (!c.created_) {
          c.created_ = true;
          c.OnCreate();
        }
        // Checked again because OnCreate may have disabled the component or switched this object
        // off.
        if (c.enabled_ && active_in_hierarchy_ && !c.activated_) world_->Activate(c);
      } else {
        if (c.activated_) world_->Deactivate(c);
        world_->StopSequencesOf(&c);
      }
    }
  }
  // Iterates over a copy, because hooks run by the recursion may change the list of children.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->object().RefreshActive(notify);
}

void SceneObject::OnParentChanged() {
  Transform* parent = transform_.parent();
  if (parent && parent->object().scene_ != scene_) {
    Scene& target = *parent->object().scene_;
    if (target.live() != scene_->live()) {
      Log::Warning("object '" + name_ + "' moved between a live scene and one being built");
    }
    // Move the whole subtree: a hierarchy never spans two scenes.
    std::vector<SceneObject*> subtree{this};
    // The list grows while it is walked, which needs an index: push_back may reallocate and would
    // invalidate iterators.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
      for (Transform* child : subtree[i]->transform_.children()) subtree.push_back(&child->object());
    }
    for (SceneObject* o : subtree) target.Adopt(o->scene_->Release(*o));
  }
  RefreshActive(true);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->object() : nullptr;
}

SceneObject& SceneObject::Clone(SceneObject* parent) const {
  // Take the whole source tree first: the copy may be placed inside the tree it copies (a list item cloned
  // from a template that sits in the list), and must not copy itself.
  struct Node {
    const SceneObject* source;
    std::size_t parent;  // index into nodes; the root's is unused
  };
  std::vector<Node> nodes{{this, 0}};
  // Breadth first, so a parent always precedes its children. For a root with children A and B,
  // where A has child C, the nodes are root, A, B, C with parent indices 0, 0, 0, 1, and copies[1]
  // exists by the time C is copied.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (Transform* child : nodes[i].source->transform_.children()) nodes.push_back({&child->object(), i});
  }
  CloneMap map;
  CloneRecorder recorder;
  std::vector<SceneObject*> copies;
  copies.reserve(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    SceneObject* copy_parent = i == 0 ? parent : copies[nodes[i].parent];
    copies.push_back(&CloneOne(*nodes[i].source, copy_parent, *world_, map, recorder));
  }
  SceneObject& root = *copies.front();
  // CloneOne copies local values, which would lose the effect of the source's ancestors on a copy
  // without a parent, so the root takes the world pose and scale instead.
  if (!parent) {
    root.transform_.set_position(transform_.position());
    root.transform_.set_rotation(transform_.rotation());
    root.transform_.set_local_scale(transform_.lossy_scale());
  }
  // Remap only after the whole tree exists, so references to later siblings resolve too.
  recorder.RemapAll(map);
  for (SceneObject* o : copies) {
    for (auto& c : o->components_) c->OnCloned();
  }
  return root;
}

SceneObject& SceneObject::CloneOne(const SceneObject& source, SceneObject* parent, World& world, CloneMap& map,
                                   CloneRecorder& recorder) {
  SceneObject& copy = world.CreateObject(source.name_, parent);
  map.Add(&source, &copy, copy.alive_);
  map.Add(&source.transform_, &copy.transform_, copy.alive_);
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  copy.active_self_ = source.active_self_;
  // active_self_ was assigned directly, so the cached flag is brought up to date here, before any
  // component is registered. No hooks are needed as the copy has no components of its own yet.
  copy.RefreshActive(false);
  copy.transform_.set_local_position(source.transform_.local_position());
  copy.transform_.set_local_rotation(source.transform_.local_rotation());
  copy.transform_.set_local_scale(source.transform_.local_scale());
  for (const auto& c : source.components_) {
    if (!c->cloner_) {
      Log::Error("a component of '" + source.name_ + "' cannot be copied and was left out of its clone");
      continue;
    }
    std::unique_ptr<Component> dup;
    {
      // Recording covers only the copy construction, so the recorder notes the reference fields of
      // the duplicate and not those of unrelated objects.
      const CloneRecorder::Scope recording(recorder);
      dup = c->cloner_(*c);
    }
    map.Add(c.get(), dup.get(), copy.alive_);
    copy.RegisterComponent(std::move(dup));
  }
  return copy;
}

void SceneObject::Destroy() {
  if (destroy_pending_) return;
  // The flag makes repeated calls queue the object once, and also keeps RefreshActive from running
  // hooks on it.
  destroy_pending_ = true;
  world_->QueueDestroy(*this);
}

void SceneObject::KeepAcrossLoads() {
  // Moves the whole tree from its root, even when called on a child, because a hierarchy must stay
  // within one scene.
  SceneObject& root = transform_.root().object();
  Scene& target = world_->persistent_scene();
  if (root.scene_ == &target) return;
  std::vector<SceneObject*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* child : subtree[i]->transform_.children()) subtree.push_back(&child->object());
  }
  for (SceneObject* o : subtree) target.Adopt(o->scene_->Release(*o));
}

}  // namespace engine
