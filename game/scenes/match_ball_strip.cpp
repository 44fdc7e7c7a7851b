#include "game/scenes/match_ball_strip.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_measure.h"

float MatchBallStrip::WidthOf(engine::SceneObject& item, std::size_t index) {
  if (index >= measured_.size()) measured_.resize(index + 1);
  Measured& m = measured_[index];
  const engine::Text* mark = m.item == &item ? m.mark.get() : nullptr;
  if (!mark || !mark->object().active_in_hierarchy()) {
    m = Measured{};
    m.item = engine::MakeWeak(&item);
    engine::Text* found = item.GetComponentInChildren<engine::Text>();
    if (!found) return item_width;
    m.mark = engine::MakeWeak(found);
    mark = found;
    m.font_size = -1.0f;  // measured below
  }
  if (mark->text() != m.text || mark->font_size() != m.font_size) {
    m.text = mark->text();
    m.font_size = mark->font_size();
    m.width = std::max(item_width, engine::MeasureTextWidth(m.text, m.font_size) + 2.0f * text_margin);
  }
  return m.width;
}

void MatchBallStrip::Arrange() {
  std::vector<engine::RectTransform*> items;
  std::vector<float> widths;
  float total = 0.0f;
  for (engine::Transform* child : transform().children()) {
    engine::SceneObject& item = child->object();
    // Items of a finished over are on their way out.
    if (item.destroy_pending() || !item.active_self()) continue;
    const float width = WidthOf(item, items.size());
    items.push_back(&engine::EnsureRectTransform(item));
    widths.push_back(width);
    total += width + (items.size() > 1 ? spacing : 0.0f);
  }
  measured_.resize(items.size());
  const auto* strip = object().GetComponent<engine::RectTransform>();
  const float room = strip ? strip->size_delta().x : 0.0f;
  const float shrink = room > 0.0f && total > room ? room / total : 1.0f;
  float x = 0.0f;
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::RectTransform& rect = *items[i];
    rect.set_anchor({0.0f, 0.5f});
    rect.set_pivot({0.0f, 0.5f});
    rect.set_size_delta({widths[i], item_width});
    rect.set_anchored_position({x, 0.0f});
    rect.transform().set_local_scale(glm::vec3(shrink, shrink, 1.0f));
    x += (widths[i] + spacing) * shrink;
  }
}
