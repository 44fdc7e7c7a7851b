#pragma once
// A vertically scrolling list. Items live under its content object and are stacked top-down in sibling order,
// each at its own height, stretched to the list's width less the padding. Dragging moves the content with the
// finger, also when the drag starts on an item's button (the button then does not click); the offset stays
// within the content. Items outside the list's rectangle neither draw nor take touches.
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/ui_element.h"

namespace engine {

class SceneObject;

struct UiPadding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class ScrollList : public UiElement {
 public:
  // The container of the items, created on first use.
  SceneObject& content();
  // A clone of `item_template` (active, whatever the template's flag) added at the end.
  SceneObject& AddItem(const SceneObject& item_template);
  // Destroys every item (at the end of the step; they stop counting at once).
  void Clear();
  std::vector<SceneObject*> items() const;
  int item_count() const { return static_cast<int>(items().size()); }

  float spacing() const { return spacing_; }
  void set_spacing(float spacing) { spacing_ = spacing; }
  const UiPadding& padding() const { return padding_; }
  void set_padding(const UiPadding& padding) { padding_ = padding; }

  // How far the content is scrolled down from the top, in canvas units.
  float scroll_offset() const { return offset_; }
  // Clamped to what the last layout allows (and again at every layout).
  void set_scroll_offset(float offset);
  // 0 at the top, 1 at the bottom.
  float normalized_position() const { return max_offset_ > 0 ? offset_ / max_offset_ : 0.0f; }
  void set_normalized_position(float t);
  float content_height() const { return content_height_; }
  float max_scroll_offset() const { return max_offset_; }

  bool HandlesPointer() const override { return true; }
  bool HandlesDrags() const override { return true; }
  bool TakesOverDrags() const override { return true; }

 protected:
  void OnPointerDrag(const PointerEvent& e) override;
  void OnLayout(const UiRect& rect) override;

 private:
  SceneObject* FindContent() const;

  Ref<SceneObject> content_;  // checked against the children before use: it may have been destroyed
  float spacing_ = 0.0f;
  UiPadding padding_;
  float offset_ = 0.0f;
  float max_offset_ = 0.0f;
  float content_height_ = 0.0f;
};

}  // namespace engine
