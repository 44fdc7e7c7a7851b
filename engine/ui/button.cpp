/*
 * Runs the click handlers for a pointer click or a direct call.
 */
#include "engine/ui/button.h"

namespace engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  on_click_.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
