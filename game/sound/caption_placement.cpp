#include "game/sound/caption_placement.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

void CaptionPlacement::OnCreate() {
  if (box) rest_ = box->anchored_position();
}

float CaptionPlacement::PlaceFor() const {
  float bottom = rest_.y;
  if (!box) return bottom;
  // Its span across the screen from its parent's last layout: the box itself is not laid out while hidden.
  const engine::Transform* parent = box->transform().parent();
  const auto* area = parent ? parent->object().GetComponent<engine::RectTransform>() : nullptr;
  if (!area) return bottom;
  const float middle = area->canvas_rect().center().x + rest_.x;
  const float half = box->size_delta().x / 2.0f;
  const engine::UiRect caption{{middle - half, 0.0f}, {middle + half, 0.0f}};
  for (const engine::RectTransform* panel : panels) {
    if (!panel || !panel->object().active_in_hierarchy()) continue;
    const engine::UiRect r = panel->canvas_rect();
    // Only what lies under the caption across the screen pushes it up.
    if (r.max.x <= caption.min.x || r.min.x >= caption.max.x || r.width() <= 0.0f) continue;
    bottom = std::max(bottom, r.max.y + gap);
  }
  if (ceiling > 0.0f && bottom > ceiling) bottom = area->canvas_rect().height() - top_margin - box->size_delta().y;
  return bottom;
}

void CaptionPlacement::OnFrame() {
  if (!box || !box->object().active_in_hierarchy()) return;
  const float bottom = PlaceFor();
  if (bottom != box->anchored_position().y) box->set_anchored_position({rest_.x, bottom});
}
