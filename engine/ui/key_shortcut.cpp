/*
 * Turns key presses into button clicks, checking the buttons afresh at each press.
 */
#include "engine/ui/key_shortcut.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace engine {

Button* KeyShortcut::Target() const {
  for (Button* b : buttons) {
    if (b && b->object().active_in_hierarchy() && b->enabled() && b->interactable()) return b;
  }
  return nullptr;
}

void KeyShortcut::OnFrame() {
  for (const Key key : keys) {
    if (!Input::GetKeyDown(key)) continue;
    if (Button* b = Target()) b->Click();
    // Only the first key found down counts in a frame, even if no button could take it.
    return;
  }
}

}  // namespace engine
