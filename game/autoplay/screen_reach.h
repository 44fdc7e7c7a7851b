#pragma once
// What the autopilots see and touch on the screen, as a person would: a control counts as there only while it
// is shown, and a tap lands only where a finger would reach it now (the control interactable and the first
// thing under its centre, so a fade or a panel in front makes them wait).
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {
class Button;
class ScriptedInput;
}  // namespace engine

namespace autoplay {

inline bool Shown(const engine::SceneObject* o) { return o && o->active_in_hierarchy(); }

// The first component of that type anywhere in the current scene, shown or not.
template <typename T>
T* InScene(engine::World& world) {
  for (engine::SceneObject* root : world.current_scene().roots()) {
    if (T* found = root->GetComponentInChildren<T>(true)) return found;
  }
  return nullptr;
}

// Whether a loading screen is up: nothing is pressed through one.
bool LoadingShown(engine::World& world);
// The shown button of that object name in the current scene, or null.
engine::Button* ShownButtonNamed(engine::World& world, std::string_view name);
// Where a finger would reach the button now: its centre, while it is shown, interactable and the first thing
// there; nothing otherwise.
std::optional<glm::vec2> FingerPoint(engine::World& world, engine::Button* button);
// Taps the button's centre where a finger would reach it now; false (and nothing tapped) otherwise.
bool TapLikeAFinger(engine::World& world, engine::ScriptedInput& input, engine::Button* button);
// When the object lies in a scrolling list but outside its visible part, swipes the list a half of its height
// towards it, as a finger would, and says true; false when there is nothing to scroll for it.
bool ScrollTowards(engine::World& world, engine::ScriptedInput& input, const engine::SceneObject& object);

}  // namespace autoplay
