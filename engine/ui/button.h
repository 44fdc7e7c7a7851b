#pragma once
// A control that runs its click handlers when tapped: down and up over it, while it is interactable.
#include <functional>

#include "engine/core/color.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_callbacks.h"

namespace engine {

class Button : public Selectable {
 public:
  // Returns an id for RemoveClickHandler.
  int AddClickHandler(std::function<void()> handler) { return on_click_.Add(std::move(handler)); }
  void RemoveClickHandler(int id) { on_click_.Remove(id); }
  UiCallbacks<>& on_click() { return on_click_; }

  // Clicks as a tap would: only while the button is interactable and active. True if it clicked.
  bool Click();

  // The outline drawn around the button; clear draws none. Screens use it to mark a choice.
  const Color& outline_color() const { return outline_color_; }
  void set_outline_color(const Color& c) { outline_color_ = c; }

 protected:
  void OnPointerClick(const PointerEvent& e) override;

 private:
  UiCallbacks<> on_click_;
  Color outline_color_ = Color::Clear();
};

}  // namespace engine
