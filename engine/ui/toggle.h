#pragma once
// An on/off control. A tap flips it (see ToggleGroup for toggles that exclude each other); its checkmark
// object, if any, is shown while it is on.
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/weak_ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_callbacks.h"

namespace engine {

class SceneObject;
class ToggleGroup;

class Toggle : public Selectable {
 public:
  ~Toggle() override;
  Toggle() = default;
  Toggle(const Toggle& other) = default;

  bool is_on() const { return is_on_; }
  // Handlers run only when the value changes and `notify` is set.
  void SetIsOn(bool on, bool notify = true);
  UiCallbacks<bool>& on_value_changed() { return on_value_changed_; }
  int AddChangeHandler(std::function<void(bool)> handler) { return on_value_changed_.Add(std::move(handler)); }

  ToggleGroup* group() const { return group_; }
  // Joining a group while on switches the group's other toggles off.
  void set_group(ToggleGroup* group);
  SceneObject* checkmark() const { return checkmark_.get(); }
  void set_checkmark(SceneObject* checkmark);

 protected:
  void OnPointerClick(const PointerEvent& e) override;
  void OnCloned() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void ShowCheckmark();

  bool is_on_ = false;
  Ref<ToggleGroup> group_;
  WeakRef<SceneObject> checkmark_;
  UiCallbacks<bool> on_value_changed_;
};

}  // namespace engine
