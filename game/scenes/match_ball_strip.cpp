/*
 * Rebuilds the row each frame in two passes. Arrange first collects every live child's rectangle
 * and width through EntryOf, then places them all, since the common scale depends on the total.
 * EntryOf caches by place in the row and searches or measures again only when something differs.
 */
#include "game/scenes/match_ball_strip.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_measure.h"

MatchBallStrip::Measured& MatchBallStrip::EntryOf(engine::SceneObject& item, std::size_t index) {
  if (index >= measured_.size()) measured_.resize(index + 1);
  Measured& m = measured_[index];
  // When an earlier item leaves, later ones move down an index and their entries start afresh.
  if (!(m.item == &item)) {
    m = Measured{};
    m.item = engine::MakeWeak(&item);
    m.rect = &engine::EnsureRectTransform(item);
  }
  const engine::Text* mark = m.mark.get();
  if (!mark || !mark->object().active_in_hierarchy()) {
    engine::Text* found = item.GetComponentInChildren<engine::Text>();
    m.mark = engine::MakeWeak(found);
    m.text.clear();
    m.font_size = -1.0f;  // measured below
    m.width = item_width;
    if (!found) return m;
    mark = found;
  }
  if (mark->text() != m.text || mark->font_size() != m.font_size) {
    m.text = mark->text();
    m.font_size = mark->font_size();
    m.width = std::max(item_width, engine::MeasureTextWidth(m.text, m.font_size) + 2.0f * text_margin);
  }
  return m;
}

void MatchBallStrip::Arrange() {
  std::vector<engine::RectTransform*> items;
  std::vector<float> widths;
  float total = 0.0f;
  for (engine::Transform* child : transform().children()) {
    engine::SceneObject& item = child->object();
    // Items of a finished over are on their way out.
    if (item.destroy_pending() || !item.active_self()) continue;
    // The next EntryOf may resize measured_ and invalidate this reference, so its values are
    // copied out at once.
    const Measured& m = EntryOf(item, items.size());
    items.push_back(m.rect);
    widths.push_back(m.width);
    total += m.width + (items.size() > 1 ? spacing : 0.0f);
  }
  measured_.resize(items.size());
  const auto* strip = object().GetComponent<engine::RectTransform>();
  const float room = strip ? strip->size_delta().x : 0.0f;
  // Three plain balls need 3 * 52 + 2 * 6 = 168 units; a room of 84 gives 0.5.
  const float shrink = room > 0.0f && total > room ? room / total : 1.0f;
  float x = 0.0f;
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::RectTransform& rect = *items[i];
    rect.set_anchor({0.0f, 0.5f});
    rect.set_pivot({0.0f, 0.5f});
    rect.set_size_delta({widths[i], item_width});
    rect.set_anchored_position({x, 0.0f});
    rect.transform().set_local_scale(glm::vec3(shrink, shrink, 1.0f));
    // Scaling leaves size_delta unshrunk, so the step is scaled here: 58 becomes 29 at 0.5.
    x += (widths[i] + spacing) * shrink;
  }
}
