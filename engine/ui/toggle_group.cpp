/*
 * Enforces the one-on rule over toggles it refers to weakly and does not own. A toggle sets its
 * own state, then calls OnToggleOn, which switches the rest off through SetIsOn; an off value does
 * not call back here.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : toggles()) {
    if (t->group_ == this) t->group_ = nullptr;
  }
}

void ToggleGroup::Add(Toggle& toggle) {
  for (const auto& t : toggles_) {
    if (t.get() == &toggle) return;
  }
  toggles_.push_back(MakeWeak(&toggle));
}

void ToggleGroup::Remove(const Toggle& toggle) {
  // Also sweeps out references whose toggle is already gone.
  std::erase_if(toggles_, [&](const WeakRef<Toggle>& t) { return !t || t.get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_) {
    if (Toggle* toggle = t.get()) out.push_back(toggle);
  }
  return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles()) {
    if (t->is_on()) return t;
  }
  return nullptr;
}

void ToggleGroup::OnToggleOn(const Toggle& toggle) {
  // Loops over a copy, since change handlers may add or remove members.
  for (Toggle* t : toggles()) {
    if (t != &toggle) t->SetIsOn(false);
  }
}

void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* t : toggles()) t->SetIsOn(false);
}

}  // namespace engine
