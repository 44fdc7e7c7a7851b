#pragma once
// A picture or a plain coloured rectangle. A filled image shows only part of itself (meters, loading bars,
// timers): horizontally from the left or right, vertically from the bottom or top, or as a radial sweep.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  const SpriteRef& sprite() const { return sprite_; }
  void set_sprite(SpriteRef sprite) { sprite_ = std::move(sprite); }

  FillMethod fill_method() const { return fill_method_; }
  void set_fill_method(FillMethod method) { fill_method_ = method; }
  float fill_amount() const { return fill_amount_; }
  // Clamped to 0..1; not-a-number is ignored.
  void set_fill_amount(float amount);
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top, 1 right, 2 bottom, 3 left.
  int fill_origin() const { return fill_origin_; }
  void set_fill_origin(int origin) { fill_origin_ = origin < 0 ? 0 : (origin > 3 ? 3 : origin); }
  bool fill_clockwise() const { return fill_clockwise_; }
  void set_fill_clockwise(bool on) { fill_clockwise_ = on; }

  bool preserve_aspect() const { return preserve_aspect_; }
  void set_preserve_aspect(bool on) { preserve_aspect_ = on; }
  // The part of `rect` the picture covers: the largest centred rectangle of the sprite's aspect when the
  // aspect is kept and known, else the whole rectangle. `picture_aspect` (width over height) stands in for a
  // sprite whose size nobody gave, once the renderer knows the picture it drew for it.
  UiRect DrawRect(const UiRect& rect, float picture_aspect = 0.0f) const;
  // The filled part of `rect` for horizontal and vertical fills; the whole rectangle otherwise.
  UiRect FilledRect(const UiRect& rect) const;
  // What a radial fill shows, as a fan in fractions of the rectangle (0,0 bottom left, 1,1 top right): the
  // centre, then points along the border from the origin through fill_amount of a full turn, corners included,
  // so consecutive points make the fan's triangles with the centre. Empty when nothing shows.
  std::vector<glm::vec2> RadialFillFan() const;

 private:
  SpriteRef sprite_;
  FillMethod fill_method_ = FillMethod::None;
  float fill_amount_ = 1.0f;
  int fill_origin_ = 0;
  bool fill_clockwise_ = true;
  bool preserve_aspect_ = false;
};

// A background rectangle; blocks touches to what lies behind it.
class Panel : public Image {};

}  // namespace engine
