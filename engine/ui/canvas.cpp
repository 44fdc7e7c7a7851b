#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::set_reference_resolution(glm::vec2 size) {
  const bool valid = std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0;
  reference_ = valid ? size : glm::vec2(1920.0f, 1080.0f);
}

void Canvas::set_match(float match) {
  if (std::isnan(match)) return;
  match_ = std::clamp(match, 0.0f, 1.0f);
}

float Canvas::ScaleFor(int screen_width, int screen_height) const {
  const float w = static_cast<float>(std::max(1, screen_width)) / reference_.x;
  const float h = static_cast<float>(std::max(1, screen_height)) / reference_.y;
  return std::exp2(std::log2(w) * (1.0f - match_) + std::log2(h) * match_);
}

glm::vec2 Canvas::SizeFor(int screen_width, int screen_height) const {
  const float scale = ScaleFor(screen_width, screen_height);
  return glm::vec2(static_cast<float>(std::max(1, screen_width)), static_cast<float>(std::max(1, screen_height))) /
         scale;
}

Canvas* Canvas::RootOf(const SceneObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (Canvas* c = t->object().GetComponent<Canvas>()) root = c;
  }
  return root;
}

bool Canvas::is_root() const { return RootOf(object()) == this; }

void Canvas::OnActivate() { world().GetSystem<UiSystem>().Register(*this); }

void Canvas::OnDeactivate() {
  if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine
