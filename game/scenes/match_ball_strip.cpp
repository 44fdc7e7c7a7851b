/*
 * Rebuilds the whole row from x = 0 on each call, so skipped items leave no gap and later ones
 * close up.
 */
#include "game/scenes/match_ball_strip.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

void MatchBallStrip::Arrange() {
  float x = 0.0f;
  for (engine::Transform* child : transform().children()) {
    engine::SceneObject& item = child->object();
    // Items of a finished over are on their way out.
    if (item.destroy_pending() || !item.active_self()) continue;
    engine::RectTransform& rect = engine::EnsureRectTransform(item);
    rect.set_anchor({0.0f, 0.5f});
    rect.set_pivot({0.0f, 0.5f});
    rect.set_anchored_position({x, 0.0f});
    // With the default width 52 and spacing 6, items land at 0, 58, 116.
    x += item_width + spacing;
  }
}
