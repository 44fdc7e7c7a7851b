/*
 * Finds controls in the current scene and turns the wish to press one into a scripted gesture. The
 * lookups walk the inactive objects too and leave the decision to Shown. A tap is queued only when
 * FingerPoint finds that the UI would hand that point to the very button meant; ScrollTowards
 * serves items outside the visible part of their list.
 */
#include "game/autoplay/screen_reach.h"

#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"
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
      // Hidden buttons of the same name are passed over, so a name may recur across panels.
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

bool ScrollTowards(engine::World& world, engine::ScriptedInput& input, const engine::SceneObject& object) {
  const engine::ScrollList* list = nullptr;
  // The search starts at the parent and stops at the nearest list, so in nested lists the inner
  // one is swiped.
  for (const engine::Transform* t = object.transform().parent(); t && !list; t = t->parent()) {
    list = t->object().GetComponent<engine::ScrollList>();
  }
  auto& ui = world.GetSystem<engine::UiSystem>();
  engine::UiRect view, item;
  if (!list || !Shown(&list->object()) || !ui.ScreenRectOf(list->object(), view) || !ui.ScreenRectOf(object, item)) {
    return false;
  }
  const float middle = item.center().y;
  // The middle decides because a tap aims at the centre; a row partly cut off may need no swipe.
  if (middle >= view.min.y && middle <= view.max.y) return false;
  // Screen y grows upwards: pushing the content up brings what lies below into view.
  const bool below = middle < view.min.y;
  const float x = view.center().x;
  const glm::vec2 low{x, view.min.y + 0.25f * view.height()};
  const glm::vec2 high{x, view.min.y + 0.75f * view.height()};
  constexpr int kSwipeFrames = 8;
  // With a view from y 100 to 500 and an item centred at 40, the finger moves from 200 up to 400.
  // A distant item takes several calls.
  input.Swipe(below ? low : high, below ? high : low, kSwipeFrames);
  return true;
}

}  // namespace autoplay
