/*
 * Answers an element's questions from components on its own object and further up the scene,
 * looked up on each call instead of cached.
 */
#include "engine/ui/ui_element.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* UiElement::rect_transform() const { return object().GetComponent<RectTransform>(); }

Canvas* UiElement::canvas() const { return Canvas::RootOf(object()); }

UiRect UiElement::canvas_rect() const {
  const RectTransform* rt = rect_transform();
  return rt ? rt->canvas_rect() : UiRect{};
}

// An object waiting to be destroyed stops reacting before it is actually gone.
bool UiElement::IsInteractable() const {
  return enabled() && InteractableSelf() && object().active_in_hierarchy() && !object().destroy_pending() &&
         CanvasGroup::InteractableAt(object());
}

}  // namespace engine
