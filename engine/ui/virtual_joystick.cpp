/*
 * Pointer events become a deflection that SetValue stores and publishes in one step, keeping
 * value_ and the two input axes in agreement. Press, drag and release are gated by held_, and
 * layout later reads value_ to place the knob.
 */
#include "engine/ui/virtual_joystick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void VirtualJoystick::set_axes(std::string horizontal, std::string vertical) {
  if (held_ || value_ != glm::vec2(0.0f)) SetValue(glm::vec2(0.0f));  // the old axes must not stay deflected
  horizontal_axis_ = std::move(horizontal);
  vertical_axis_ = std::move(vertical);
}

void VirtualJoystick::set_handle(RectTransform* handle) { handle_ = MakeWeak(handle); }

float VirtualJoystick::EffectiveRadius() const {
  if (radius_ > 0.0f) return radius_;
  const glm::vec2 size = canvas_rect().size();
  return 0.5f * std::min(size.x, size.y);
}

void VirtualJoystick::SetValue(glm::vec2 value) {
  value_ = value;
  Input::SetVirtualAxis(horizontal_axis_, value_.x);
  Input::SetVirtualAxis(vertical_axis_, value_.y);
}

void VirtualJoystick::OnPointerDown(const PointerEvent& e) {
  held_ = true;
  // The press counts as the first drag, so touching off-centre deflects the stick at once.
  OnPointerDrag(e);
}

void VirtualJoystick::OnPointerDrag(const PointerEvent& e) {
  if (!held_) return;
  const float r = EffectiveRadius();
  if (r <= 0.0f) return;
  glm::vec2 v = (e.position - canvas_rect().center()) / r;
  const float length = glm::length(v);
  // A NaN length would fail the comparison below and reach the axes unclamped.
  if (!std::isfinite(length)) return;
  // With radius 50, an offset of (60, 80) gives (1.2, 1.6), length 2, and is published as (0.6,
  // 0.8).
  if (length > 1.0f) v /= length;
  SetValue(v);
}

void VirtualJoystick::OnPointerUp(const PointerEvent&) {
  held_ = false;
  SetValue(glm::vec2(0.0f));
}

void VirtualJoystick::OnDeactivate() {
  // An idle stick publishes nothing here.
  if (held_ || value_ != glm::vec2(0.0f)) {
    held_ = false;
    SetValue(glm::vec2(0.0f));
  }
}

void VirtualJoystick::OnLayout(const UiRect&) {
  if (RectTransform* knob = handle_.get()) {
    knob->set_anchor({0.5f, 0.5f});
    knob->set_anchored_position(value_ * EffectiveRadius());
  }
}

void VirtualJoystick::OnCloned() {
  // Fields are reset directly because SetValue would also zero the axes, which the original stick
  // may still be driving.
  held_ = false;
  value_ = glm::vec2(0.0f);
}

}  // namespace engine
