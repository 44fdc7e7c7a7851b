/*
 * Passes a component's requests on to the world that its object belongs to, naming the component
 * itself as owner of sequences and delayed calls. set_enabled tells the world only about changes
 * that start or end activity; before creation it just records the flag.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

// By now the derived part is gone, so virtual hooks can no longer reach it; a component without an
// object has nothing to report.
Component::~Component() {
  if (object_) object_->world().OnComponentRemoved(*this);
}

Component::Component(const Component& other) : cloner_(other.cloner_), enabled_(other.enabled_) {}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::tag() const { return object_->tag(); }

void Component::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!created_ || !object_) return;
  if (enabled_ && object_->active_in_hierarchy() && object_->scene().live() && !activated_) {
    world().Activate(*this);
  } else if (!enabled_ && activated_) {
    world().Deactivate(*this);
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!object_ || !object_->active_in_hierarchy() || object_->destroy_pending()) {
    Log::Warning("a sequence cannot start on inactive object '" + (object_ ? object_->name() : std::string()) + "'");
    return {};
  }
  return world().StartSequence(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
  if (handle && object_) world().StopSequence(handle);
  // Cleared even when nothing was stopped, so the caller's handle doesn't go on naming an old
  // sequence.
  handle = {};
}

void Component::StopAllSequences() {
  if (object_) world().StopSequencesOf(this);
}

bool Component::IsRunning(SequenceHandle handle) const { return object_ && world().IsRunning(handle); }

void Component::Invoke(std::string name, float delay_seconds, std::function<void()> call) {
  // Unlike the sequence calls, the delayed calls don't check object_, so the component must be
  // attached to an object first.
  world().Invoke(this, std::move(name), delay_seconds, std::move(call));
}
void Component::CancelInvoke(std::string_view name) { world().CancelInvoke(this, name); }
void Component::CancelInvokes() { world().CancelInvokes(this); }
bool Component::IsInvoking(std::string_view name) const { return world().IsInvoking(this, name); }

}  // namespace engine
