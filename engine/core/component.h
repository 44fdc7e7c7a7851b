#pragma once
// The base of every behaviour attached to a scene object. The world calls the hooks:
//   OnCreate     once, the first time the object is active in a live scene (at the next frame start, or at once
//                when an already-live object is activated)
//   OnActivate   each time the component becomes active (object active in hierarchy and component enabled)
//   OnStart      once, before its first OnFrame
//   OnFrame      every frame while active
//   OnPhysicsStep every fixed step while active
//   OnTriggerEnter / OnTriggerExit / OnCollision   contacts, from the physics layer
//   OnDeactivate each time it stops being active (also before destruction)
//   OnDestroy    once, when its object is destroyed (only if OnCreate ran)
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/weak_ref.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  // Copies carry only the designer values of a component, never its place in the world: that is how templates
  // are cloned.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const std::string& tag() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and its object active in a live scene, and OnActivate has run.
  bool active() const { return activated_; }
  bool created() const { return created_; }

  // Sequences: started at once, stopped by handle, all at once, or with the object.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle& handle);
  void StopAllSequences();
  bool IsRunning(SequenceHandle handle) const;

  // Delayed calls by name, in scaled time; a name cancels all its pending calls.
  void Invoke(std::string name, float delay_seconds, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvokes();
  bool IsInvoking(std::string_view name) const;

 protected:
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnStart() {}
  // The defaults note that the component has no such hook, so the world stops visiting it for that hook: most
  // components (a collider, a text) never do per-frame work, and a scene holds thousands of them.
  virtual void OnFrame() { no_frame_hook_ = true; }
  virtual void OnPhysicsStep() { no_step_hook_ = true; }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollision(const Collision& /*collision*/) {}
  virtual void OnDeactivate() {}
  virtual void OnDestroy() {}
  // After a clone, once every Ref and WeakRef field of the copy is remapped (clone_map.h): drop state that
  // belonged to the original, such as a press in progress or a membership the copy never joined.
  virtual void OnCloned() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class ContactDispatch;

  SceneObject* object_ = nullptr;
  std::function<std::unique_ptr<Component>(const Component&)> cloner_;
  std::size_t world_index_ = static_cast<std::size_t>(-1);
  bool enabled_ = true;
  bool created_ = false;
  bool activated_ = false;
  bool started_ = false;
  bool start_queued_ = false;
  bool no_frame_hook_ = false;
  bool no_step_hook_ = false;
};

// Lets engine systems deliver contacts without making the hooks public.
class ContactDispatch {
 public:
  static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
  static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
  static void Collide(Component& c, const Collision& collision) { c.OnCollision(collision); }
};

}  // namespace engine
