#include "engine/ui/toggle.h"

#include "engine/core/scene_object.h"
#include "engine/ui/toggle_group.h"

namespace engine {

Toggle::~Toggle() {
  if (group_) group_->Remove(*this);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == is_on_) return;
  is_on_ = on;
  ShowCheckmark();
  if (on && group_) group_->OnToggleOn(*this);  // the others go off first, so handlers see one toggle on
  if (notify) on_value_changed_.Invoke(on);
}

void Toggle::set_group(ToggleGroup* group) {
  if (group == group_) return;
  if (group_) group_->Remove(*this);
  group_ = group;
  if (group_) {
    group_->Add(*this);
    if (is_on_) group_->OnToggleOn(*this);
  }
}

void Toggle::set_checkmark(SceneObject* checkmark) {
  checkmark_ = MakeWeak(checkmark);
  ShowCheckmark();
}

void Toggle::ShowCheckmark() {
  if (SceneObject* mark = checkmark_.get()) mark->SetActive(is_on_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (is_on_ && group_ && !group_->allow_switch_off()) return;
  SetIsOn(!is_on_);
}

void Toggle::OnCloned() {
  ToggleGroup* group = group_;
  group_ = nullptr;  // the copy was never a member of anything
  // Clones join quietly: a cloned "on" toggle must not switch off the original's choice.
  if (group) {
    group_ = group;
    group_->Add(*this);
    if (is_on_ && group_->ActiveToggle() != this) SetIsOn(false, false);
  }
}

void Toggle::OnDestroy() {
  if (group_) group_->Remove(*this);
  group_ = nullptr;
}

}  // namespace engine
