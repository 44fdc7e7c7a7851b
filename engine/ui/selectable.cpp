/*
 * Tracks whether a control is held down and picks its tint, with disabled winning over pressed.
 */
#include "engine/ui/selectable.h"

namespace engine {

void Selectable::set_interactable(bool on) {
  interactable_ = on;
  // Otherwise the control would still look pressed when enabled again.
  if (!on) pressed_ = false;
}

const Color& Selectable::TintFor(bool interactable) const {
  if (!interactable) return disabled_color_;
  return pressed_ ? pressed_color_ : normal_color_;
}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = true; }
void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }
void Selectable::OnDeactivate() { pressed_ = false; }

}  // namespace engine
