#pragma once
// The shipped animation clips and sets (assets/anim), read once for the whole run of a test binary and kept to its
// end, so no test pays for loading them again and none outlives them.
#include <string>

#include "engine/anim/animation_library.h"

inline const engine::AnimationLibrary& ShippedAnimations() {
  static const engine::AnimationLibrary* const library = [] {
    auto* loaded = new engine::AnimationLibrary();
    loaded->LoadDirectory(std::string(VELMORA_SOURCE_ASSETS) + "/anim");
    return loaded;
  }();
  return *library;
}
