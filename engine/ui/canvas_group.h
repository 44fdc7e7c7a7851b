#pragma once
// Opacity and touch handling for an element and everything under it. Alphas multiply down the tree; any
// group that is not interactable, or does not block touches, switches that off for all its descendants.
// A group that does not block touches lets them through to whatever lies behind.
#include "engine/core/component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  // Clamped to 0..1; not-a-number is ignored.
  void set_alpha(float alpha);
  bool interactable() const { return interactable_; }
  void set_interactable(bool on) { interactable_ = on; }
  bool blocks_touches() const { return blocks_touches_; }
  void set_blocks_touches(bool on) { blocks_touches_ = on; }

  // The combined effect of the enabled groups on `object` and its ancestors.
  static float AlphaAt(const SceneObject& object);
  static bool InteractableAt(const SceneObject& object);
  static bool BlocksTouchesAt(const SceneObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocks_touches_ = true;
};

}  // namespace engine
