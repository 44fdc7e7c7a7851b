#pragma once
// A value between a minimum and a maximum, set by touching or dragging along the slider from left (minimum)
// to right (maximum). Its fill and handle objects, if any, follow the value at layout.
#include <functional>

#include "engine/core/weak_ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_callbacks.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
 public:
  float value() const { return value_; }
  float min_value() const { return min_; }
  float max_value() const { return max_; }
  bool whole_numbers() const { return whole_numbers_; }

  // Clamped to the range (and rounded for whole numbers); not-a-number is ignored. Handlers run when the
  // value changes and `notify` is set.
  void SetValue(float value, bool notify = true);
  // A reversed range is put the right way round; the value is clamped into it.
  void SetRange(float min, float max);
  void set_whole_numbers(bool on);
  // 0 at the minimum, 1 at the maximum (0 for an empty range).
  float normalized_value() const;
  void SetNormalizedValue(float t, bool notify = true);

  UiCallbacks<float>& on_value_changed() { return on_value_changed_; }
  int AddChangeHandler(std::function<void(float)> handler) { return on_value_changed_.Add(std::move(handler)); }

  bool HandlesDrags() const override { return true; }

  RectTransform* fill() const { return fill_.get(); }
  void set_fill(RectTransform* fill);
  RectTransform* handle() const { return handle_.get(); }
  void set_handle(RectTransform* handle);

 protected:
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnLayout(const UiRect& rect) override;

 private:
  void SetFromPointer(const PointerEvent& e);
  float Constrain(float value) const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool whole_numbers_ = false;
  WeakRef<RectTransform> fill_;
  WeakRef<RectTransform> handle_;
  UiCallbacks<float> on_value_changed_;
};

}  // namespace engine
