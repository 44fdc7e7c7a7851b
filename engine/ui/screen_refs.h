#pragma once
// Null-safe helpers for screen references set by scene builders: a reference may be missing from a scene,
// and a missing one is skipped.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace engine::screen {

// Entry `index` of a list of references, or null when the list is shorter (a scene with fewer rows).
template <typename T>
T* At(const std::vector<T*>& items, int index) {
  return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : nullptr;
}

inline void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
inline void Show(engine::Component* component, bool shown) {
  if (component) component->object().SetActive(shown);
}
inline void SetText(engine::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}
inline void SetSprite(engine::Image* image, const engine::SpriteRef& sprite) {
  if (image) image->set_sprite(sprite);
}
inline void Tint(engine::Image* image, const engine::Color& color) {
  if (image) image->set_color(color);
}
// Opacity (and, when given, interaction) of a panel through the canvas group on it; a panel authored without
// one gets one, so fading it never silently does nothing.
inline void SetGroup(engine::SceneObject* panel, float alpha, std::optional<bool> interactable = std::nullopt) {
  if (!panel) return;
  auto* group = panel->GetComponent<engine::CanvasGroup>();
  if (!group) group = &panel->AddComponent<engine::CanvasGroup>();
  group->set_alpha(alpha);
  if (interactable) group->set_interactable(*interactable);
}

}  // namespace engine::screen
