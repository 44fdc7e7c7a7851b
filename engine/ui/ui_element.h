#pragma once
// The base of every UI element component. Elements that take touches override the pointer hooks; the UI
// system calls them (see ui_system.h for how a touch finds its element).
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class RectTransform;

struct PointerEvent {
  int touch_id = 0;
  glm::vec2 screen_position{0.0f};  // pixels
  glm::vec2 position{0.0f};         // canvas units of the element's canvas
  glm::vec2 delta{0.0f};            // canvas units since the previous event of this touch
  glm::vec2 press_position{0.0f};   // canvas units, where the touch went down
};

class UiElement : public Component {
 public:
  RectTransform* rect_transform() const;
  // The root canvas the element is drawn on, if any.
  Canvas* canvas() const;
  // The rectangle of the last layout, in canvas units; empty without a RectTransform.
  UiRect canvas_rect() const;

  // Elements that react to touches say so; the rest only block (graphics) or are ignored.
  virtual bool HandlesPointer() const { return false; }
  // Active, enabled, interactable itself, and no canvas group on the way up turns interaction off.
  bool IsInteractable() const;
  // The element's own switch (a control's interactable flag); canvas groups and activity aside.
  virtual bool InteractableSelf() const { return true; }
  // The element follows drags itself (a slider, a stick); a drag pressed on anything else may move over to
  // an enclosing element that takes over drags (a scrolling list under its buttons).
  virtual bool HandlesDrags() const { return false; }
  virtual bool TakesOverDrags() const { return false; }

 protected:
  friend class UiSystem;
  virtual void OnPointerDown(const PointerEvent& /*e*/) {}
  virtual void OnPointerDrag(const PointerEvent& /*e*/) {}
  // After every down: on release, on cancel, and when a drag moved to another element.
  virtual void OnPointerUp(const PointerEvent& /*e*/) {}
  // Released over the same element it went down on.
  virtual void OnPointerClick(const PointerEvent& /*e*/) {}
  // During layout, after this element's rectangle is known and before its children are placed.
  virtual void OnLayout(const UiRect& /*canvas_rect*/) {}
};

}  // namespace engine
