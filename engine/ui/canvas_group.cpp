/*
 * Combines the canvas groups that affect one object by walking from it up through its parents on
 * every call, so nothing is cached. Disabled groups are skipped, and with no enabled group the
 * results are full alpha, interactable and blocking.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

void CanvasGroup::set_alpha(float alpha) {
  // std::clamp would let not-a-number through, and AlphaAt would then spread it to every
  // descendant.
  if (std::isnan(alpha)) return;
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {
// Asked for every control on every hit test and draw: no allocation on the way up.
template <typename F>
void ForEachGroup(const SceneObject& object, F&& f) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->object().components()) {
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) f(*g);
    }
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
  return on;
}

bool CanvasGroup::BlocksTouchesAt(const SceneObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocks_touches(); });
  return on;
}

}  // namespace engine
