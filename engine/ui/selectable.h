#pragma once
// The base of the controls a finger operates (buttons, toggles, sliders, input fields): the interactable flag
// and the tint a renderer applies to the control's graphics in its normal, pressed and disabled states.
#include "engine/core/color.h"
#include "engine/ui/ui_element.h"

namespace engine {

class Selectable : public UiElement {
 public:
  bool interactable() const { return interactable_; }
  void set_interactable(bool on);
  bool HandlesPointer() const override { return true; }
  bool InteractableSelf() const override { return interactable_; }

  const Color& normal_color() const { return normal_color_; }
  void set_normal_color(const Color& c) { normal_color_ = c; }
  const Color& pressed_color() const { return pressed_color_; }
  void set_pressed_color(const Color& c) { pressed_color_ = c; }
  const Color& disabled_color() const { return disabled_color_; }
  void set_disabled_color(const Color& c) { disabled_color_ = c; }
  bool pressed() const { return pressed_; }
  const Color& CurrentTint() const { return TintFor(IsInteractable()); }
  // The tint when interaction is (or is not) possible, for a renderer that already knows.
  const Color& TintFor(bool interactable) const;

 protected:
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDeactivate() override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Color normal_color_ = Color::White();
  Color pressed_color_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled_color_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
