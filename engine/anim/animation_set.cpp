/*
 * Turns state and parameter names into indices by a linear scan; the first match wins on
 * duplicates, and -1 means not found.
 */
#include "engine/anim/animation_set.h"

namespace engine {

int AnimationSet::FindState(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return static_cast<int>(i);
  }
  return -1;
}

int AnimationSet::FindParameter(std::string_view parameter) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameter) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
