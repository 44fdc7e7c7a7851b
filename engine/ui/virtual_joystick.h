#pragma once
// An on-screen stick. While a finger holds it, the offset of the finger from the stick's centre, divided by
// the radius and kept inside the unit circle, is published as two input axes ("Horizontal" and "Vertical" by
// default, each -1..1); letting go, or the stick going away, puts both back to 0. Arrow keys and WASD feed
// the same axes through the input module.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/weak_ref.h"
#include "engine/ui/ui_element.h"

namespace engine {

class RectTransform;

class VirtualJoystick : public UiElement {
 public:
  // Canvas units; 0 means half the smaller side of the stick's rectangle.
  float radius() const { return radius_; }
  void set_radius(float radius) { radius_ = radius > 0.0f ? radius : 0.0f; }
  const std::string& horizontal_axis() const { return horizontal_axis_; }
  const std::string& vertical_axis() const { return vertical_axis_; }
  void set_axes(std::string horizontal, std::string vertical);
  // The knob, moved with the finger at layout.
  RectTransform* handle() const { return handle_.get(); }
  void set_handle(RectTransform* handle);

  glm::vec2 value() const { return value_; }
  bool held() const { return held_; }

  bool HandlesPointer() const override { return true; }
  bool HandlesDrags() const override { return true; }

 protected:
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnLayout(const UiRect& rect) override;
  void OnDeactivate() override;
  void OnCloned() override;

 private:
  float EffectiveRadius() const;
  void SetValue(glm::vec2 value);

  float radius_ = 0.0f;
  std::string horizontal_axis_ = "Horizontal";
  std::string vertical_axis_ = "Vertical";
  WeakRef<RectTransform> handle_;
  glm::vec2 value_{0.0f};
  bool held_ = false;
};

}  // namespace engine
