#pragma once
// Keeps at most one of its toggles on: switching one on switches the others off. Unless switching off is
// allowed, tapping the toggle that is on leaves it on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/weak_ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  ToggleGroup() = default;
  // A copy (a cloned template) starts without members; its toggles join it as they are remapped.
  ToggleGroup(const ToggleGroup& other) : Component(other), allow_switch_off_(other.allow_switch_off_) {}
  // Members outliving the group forget it.
  ~ToggleGroup() override;

  bool allow_switch_off() const { return allow_switch_off_; }
  void set_allow_switch_off(bool on) { allow_switch_off_ = on; }

  // The toggle that is on, if any.
  Toggle* ActiveToggle() const;
  std::vector<Toggle*> toggles() const;
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Add(Toggle& toggle);
  void Remove(const Toggle& toggle);
  void OnToggleOn(const Toggle& toggle);

  std::vector<WeakRef<Toggle>> toggles_;
  bool allow_switch_off_ = false;
};

}  // namespace engine
