/*
 * Turns a screen size into the scale and offset that place canvas units on it, and registers the
 * canvas with the UI system while active. The setters keep the reference positive and the match
 * within 0 to 1. The mapping's logarithms and divisions rely on that.
 */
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
  // std::clamp would let NaN through, so the old match stays.
  if (std::isnan(match)) return;
  match_ = std::clamp(match, 0.0f, 1.0f);
}

CanvasMapping Canvas::MappingFor(int screen_width, int screen_height) const {
  // At least one pixel each way, so log2 stays finite and no scale is zero.
  const glm::vec2 screen(static_cast<float>(std::max(1, screen_width)), static_cast<float>(std::max(1, screen_height)));
  const glm::vec2 fit = screen / reference_;
  CanvasMapping m;
  switch (scale_mode_) {
    case CanvasScaleMode::Match:
      // On 3840x1080 with the default reference, fit is (2, 1) and match 0.5 gives 2^0.5, about
      // 1.41.
      m.scale = glm::vec2(std::exp2(std::log2(fit.x) * (1.0f - match_) + std::log2(fit.y) * match_));
      break;
    case CanvasScaleMode::Letterbox:
      m.scale = glm::vec2(std::min(fit.x, fit.y));
      m.offset = (screen - reference_ * m.scale) * 0.5f;
      break;
    case CanvasScaleMode::Stretch:
      m.scale = fit;
      break;
  }
  return m;
}

glm::vec2 Canvas::SizeFor(int screen_width, int screen_height) const {
  if (scale_mode_ != CanvasScaleMode::Match) return reference_;
  const glm::vec2 screen(static_cast<float>(std::max(1, screen_width)), static_cast<float>(std::max(1, screen_height)));
  return screen / MappingFor(screen_width, screen_height).scale;
}

Canvas* Canvas::RootOf(const SceneObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // No early stop: a later hit lies further out and replaces the nearer one.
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
