#pragma once
// An element that draws something: a colour and whether it catches touches. A graphic that catches touches
// blocks them from reaching anything behind it, even when it reacts to none itself (a full-screen panel).
#include "engine/core/color.h"
#include "engine/ui/ui_element.h"

namespace engine {

class Graphic : public UiElement {
 public:
  const Color& color() const { return color_; }
  void set_color(const Color& color) { color_ = color; }
  bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool on) { raycast_target_ = on; }
  // Colour alpha times the canvas groups above.
  float EffectiveAlpha() const;

 protected:
  Color color_ = Color::White();
  bool raycast_target_ = true;
};

}  // namespace engine
