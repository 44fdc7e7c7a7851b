#pragma once
// The root of a UI tree, laid out against a reference resolution (1920x1080) and placed on the screen by its
// scale mode:
//   match      it covers the whole screen; the scale blends between fitting the width (match 0) and the height
//              (match 1) geometrically, so on a 16:9 screen every match gives the same result
//   letterbox  the reference keeps its aspect, as large as fits and centred; bars of the clear colour fill the
//              rest, and nothing is drawn or touched there
//   stretch    the reference fills the screen, scaled non-uniformly
// Root canvases draw in order of sort order (higher on top; equal ones in the order they became active) and take
// touches in the reverse order. A canvas inside another canvas is just part of its parent's tree.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class SceneObject;

enum class CanvasScaleMode { Match, Letterbox, Stretch };

// Where canvas units land on the screen: screen = offset + canvas * scale.
struct CanvasMapping {
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};

  glm::vec2 ToScreen(glm::vec2 canvas_point) const { return offset + canvas_point * scale; }
  glm::vec2 ToCanvas(glm::vec2 screen_point) const { return (screen_point - offset) / scale; }
  UiRect ToScreen(const UiRect& r) const { return {ToScreen(r.min), ToScreen(r.max)}; }
};

class Canvas : public Component {
 public:
  int sort_order() const { return sort_order_; }
  void set_sort_order(int order) { sort_order_ = order; }
  glm::vec2 reference_resolution() const { return reference_; }
  // Non-positive sizes fall back to 1920x1080.
  void set_reference_resolution(glm::vec2 size);
  float match() const { return match_; }
  void set_match(float match);
  CanvasScaleMode scale_mode() const { return scale_mode_; }
  void set_scale_mode(CanvasScaleMode mode) { scale_mode_ = mode; }

  // How the canvas sits on a screen of that size.
  CanvasMapping MappingFor(int screen_width, int screen_height) const;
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
  CanvasScaleMode scale_mode_ = CanvasScaleMode::Match;
};

}  // namespace engine
