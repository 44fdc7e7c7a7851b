#pragma once
// Hands one contact hook to every active component of an object. Handlers may switch colliders off, deactivate
// objects or add components while this runs: the loop re-reads the component list and stops as soon as the
// contact it delivers is no longer valid.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine::detail {

template <typename StillValid, typename Hook>
void DeliverToObject(SceneObject& object, StillValid still_valid, Hook hook) {
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (!still_valid()) return;
    Component& c = *components[i];
    if (c.active()) hook(c);
  }
}

}  // namespace engine::detail
