#pragma once
// The root of a UI tree. It covers the whole screen; its children are laid out against a reference
// resolution (1920x1080) scaled to the screen: the scale blends between fitting the width (match 0) and the
// height (match 1) geometrically, so on a 16:9 screen every match gives the same result. Root canvases draw
// in order of sort order (higher on top; equal ones in the order they became active) and take touches in the
// reverse order. A canvas inside another canvas is just part of its parent's tree.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

class SceneObject;

class Canvas : public Component {
 public:
  int sort_order() const { return sort_order_; }
  void set_sort_order(int order) { sort_order_ = order; }
  glm::vec2 reference_resolution() const { return reference_; }
  // Non-positive sizes fall back to 1920x1080.
  void set_reference_resolution(glm::vec2 size);
  float match() const { return match_; }
  void set_match(float match);

  // Canvas units per screen pixel are 1 / ScaleFor(...).
  float ScaleFor(int screen_width, int screen_height) const;
  // The canvas's own extent in canvas units for that screen.
  glm::vec2 SizeFor(int screen_width, int screen_height) const;

  // The outermost canvas above (or on) the object.
  static Canvas* RootOf(const SceneObject& object);
  bool is_root() const;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  int sort_order_ = 0;
  glm::vec2 reference_{1920.0f, 1080.0f};
  float match_ = 0.5f;
};

}  // namespace engine
