#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::Constrain(float value) const {
  value = std::clamp(value, min_, max_);
  if (!whole_numbers_) return value;
  const float low = std::ceil(min_);
  // For 0.2 to 3.7 the whole numbers are 1 to 3, so 3.6 rounds to 4 and is brought back to 3.
  const float high = std::floor(max_);
  // A range without a whole number in it keeps the value as it is.
  return low <= high ? std::clamp(std::round(value), low, high) : value;
}

void Slider::SetValue(float value, bool notify) {
  if (std::isnan(value)) return;
  const float v = Constrain(value);
  // Compared after constraining, so dragging on past an end runs no more handlers.
  if (v == value_) return;
  value_ = v;
  if (notify) on_value_changed_.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) return;
  // std::clamp needs its lower bound first.
  if (min > max) std::swap(min, max);
  min_ = min;
  max_ = max;
  SetValue(value_);
}

void Slider::set_whole_numbers(bool on) {
  whole_numbers_ = on;
  SetValue(value_);
}

float Slider::normalized_value() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t, bool notify) {
  if (std::isnan(t)) return;
  SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::set_fill(RectTransform* fill) { fill_ = MakeWeak(fill); }
void Slider::set_handle(RectTransform* handle) { handle_ = MakeWeak(handle); }

void Slider::SetFromPointer(const PointerEvent& e) {
  const UiRect rect = canvas_rect();
  // A rectangle without width, as before it is laid out, would mean dividing by zero.
  if (rect.width() <= 0.0f) return;
  SetNormalizedValue((e.position.x - rect.min.x) / rect.width());
}

void Slider::OnPointerDown(const PointerEvent& e) {
  // The base call records the press for the tint; the value then jumps to the finger without
  // waiting for a drag.
  Selectable::OnPointerDown(e);
  SetFromPointer(e);
}

void Slider::OnPointerDrag(const PointerEvent& e) { SetFromPointer(e); }

void Slider::OnLayout(const UiRect&) {
  const float t = normalized_value();
  if (RectTransform* fill = fill_.get()) {
    // The fill covers the track from its left end to the value and never more: a width the layout gave it
    // would be added to the anchors' span and run past the track's end.
    fill->set_anchors({0.0f, fill->anchor_min().y}, {t, fill->anchor_max().y});
    fill->set_pivot({0.0f, fill->pivot().y});
    fill->set_size_delta({0.0f, fill->size_delta().y});
    fill->set_anchored_position({0.0f, fill->anchored_position().y});
  }
  if (RectTransform* handle = handle_.get()) {
    handle->set_anchors({t, handle->anchor_min().y}, {t, handle->anchor_max().y});
  }
}

}  // namespace engine
