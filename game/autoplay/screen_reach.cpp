#include "game/autoplay/screen_reach.h"

#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/menus/loading_screen.h"

namespace autoplay {

bool LoadingShown(engine::World& world) {
  for (engine::SceneObject* root : world.current_scene().roots()) {
    for (Loading* l : root->GetComponentsInChildren<Loading>(true)) {
      if (Shown(l->LoadingPanel)) return true;
    }
  }
  return false;
}

engine::Button* ShownButtonNamed(engine::World& world, std::string_view name) {
  for (engine::SceneObject* root : world.current_scene().roots()) {
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true)) {
      if (b->object().name() == name && Shown(&b->object())) return b;
    }
  }
  return nullptr;
}

std::optional<glm::vec2> FingerPoint(engine::World& world, engine::Button* button) {
  if (!button || !Shown(&button->object()) || !button->interactable()) return std::nullopt;
  auto& ui = world.GetSystem<engine::UiSystem>();
  const glm::vec2 at = ui.ScreenCenterOf(*button);
  if (ui.HandlerAt(at) != button) return std::nullopt;
  return at;
}

bool TapLikeAFinger(engine::World& world, engine::ScriptedInput& input, engine::Button* button) {
  const std::optional<glm::vec2> at = FingerPoint(world, button);
  if (!at) return false;
  input.Tap(*at);
  return true;
}

}  // namespace autoplay
