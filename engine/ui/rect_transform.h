#pragma once
// Where a UI element sits inside its parent's rectangle, in canvas units (a 1920x1080 reference canvas scaled
// to the screen; origin bottom-left, y up).
//
// Anchors are fractions of the parent's rectangle: equal anchors pin a point, different ones stretch. The
// pivot is the element's own reference point (fractions of its size). The anchored position is the pivot's
// offset from the anchor point and lives in the transform's local x/y, so tweens that move a transform move
// UI too; the transform's local scale scales the element and its children about the pivot, and its z
// rotation turns its drawing and carries its children round the pivot (the wheel and its prizes); a touch area
// goes where the element is carried but stays unturned. Re-parent UI objects with keep_world = false.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class SceneObject;
class World;

class RectTransform : public Component {
 public:
  glm::vec2 anchor_min() const { return anchor_min_; }
  glm::vec2 anchor_max() const { return anchor_max_; }
  glm::vec2 pivot() const { return pivot_; }
  // Size beyond the anchors' span: the full size for pinned anchors, a margin (often 0) for stretched ones.
  glm::vec2 size_delta() const { return size_delta_; }
  glm::vec2 anchored_position() const;

  void set_anchor_min(glm::vec2 v) { anchor_min_ = v; }
  void set_anchor_max(glm::vec2 v) { anchor_max_ = v; }
  void set_anchors(glm::vec2 min, glm::vec2 max) {
    anchor_min_ = min;
    anchor_max_ = max;
  }
  void set_anchor(glm::vec2 point) { set_anchors(point, point); }
  void set_pivot(glm::vec2 v) { pivot_ = v; }
  void set_size_delta(glm::vec2 v) { size_delta_ = v; }
  void set_anchored_position(glm::vec2 v);
  // Fills the parent, with no margin.
  void Stretch();

  // The element's rectangle in its parent's (unscaled) space, given the parent's rectangle there.
  UiRect ComputeLocalRect(const UiRect& parent) const;

  // Results of the last layout: the rectangle in canvas units and on the screen.
  const UiRect& canvas_rect() const { return canvas_rect_; }
  UiRect screen_rect() const { return canvas_mapping_.ToScreen(canvas_rect_); }
  const CanvasMapping& canvas_mapping() const { return canvas_mapping_; }

 private:
  friend class UiSystem;

  glm::vec2 anchor_min_{0.5f};
  glm::vec2 anchor_max_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 size_delta_{100.0f};
  UiRect canvas_rect_{};
  CanvasMapping canvas_mapping_;
};

// The object's RectTransform, added if it has none.
RectTransform& EnsureRectTransform(SceneObject& object);
// A new UI object with a RectTransform.
SceneObject& CreateUiObject(World& world, std::string name, SceneObject* parent);

}  // namespace engine
