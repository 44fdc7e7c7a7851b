/*
 * Stacks the children of a content object top-down and scrolls by shifting that object. OnLayout
 * does the placing and works out the content height and the largest offset; drags and setters only
 * store an offset within the limit of the last layout, so it stays 0 until the first one and shows
 * at the next.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The remembered object is looked for among the live children; another one named Content is used
// only when it is not there.
SceneObject* ScrollList::FindContent() const {
  SceneObject* named = nullptr;
  for (Transform* child : transform().children()) {
    SceneObject& o = child->object();
    if (o.destroy_pending()) continue;
    if (&o == content_) return content_;
    if (!named && o.name() == "Content") named = &o;
  }
  return named;
}

SceneObject& ScrollList::content() {
  if (SceneObject* found = FindContent()) {
    content_ = found;
    return *found;
  }
  SceneObject& made = CreateUiObject(object().world(), "Content", &object());
  content_ = &made;
  return made;
}

SceneObject& ScrollList::AddItem(const SceneObject& item_template) {
  SceneObject& item = item_template.Clone(&content());
  item.SetActive(true);
  return item;
}

void ScrollList::Clear() {
  for (SceneObject* item : items()) item->Destroy();
}

std::vector<SceneObject*> ScrollList::items() const {
  std::vector<SceneObject*> out;
  SceneObject* c = FindContent();
  if (!c) return out;
  for (Transform* child : c->transform().children()) {
    if (!child->object().destroy_pending()) out.push_back(&child->object());
  }
  return out;
}

void ScrollList::set_scroll_offset(float offset) {
  // Clamping would let not-a-number through, and later drags would only add to it.
  if (std::isnan(offset)) return;
  offset_ = std::clamp(offset, 0.0f, max_offset_);
}

void ScrollList::set_normalized_position(float t) {
  if (std::isnan(t)) return;
  set_scroll_offset(std::clamp(t, 0.0f, 1.0f) * max_offset_);
}

void ScrollList::OnPointerDrag(const PointerEvent& e) {
  // The content follows the finger: moving it up reveals what lies below.
  set_scroll_offset(offset_ + e.delta.y);
}

void ScrollList::OnLayout(const UiRect& rect) {
  SceneObject& c = content();
  float y = padding_.top;
  bool first = true;
  for (Transform* child : c.transform().children()) {
    SceneObject& item = child->object();
    if (!item.active_self() || item.destroy_pending()) continue;
    if (!first) y += spacing_;
    first = false;
    RectTransform& rt = EnsureRectTransform(item);
    // With both vertical anchors at the top, size_delta.y is the full height, so writing h back
    // keeps it the same at every layout.
    const float h = std::max(0.0f, rt.size_delta().y);
    rt.set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt.set_pivot({0.5f, 1.0f});
    // Padding 20 left and 10 right in a 400 wide list: width 370, centre moved right by 5, so the
    // item spans 20 to 390.
    rt.set_size_delta({-(padding_.left + padding_.right), h});
    rt.set_anchored_position({(padding_.left - padding_.right) * 0.5f, -y});
    y += h;
  }
  content_height_ = y + padding_.bottom;
  max_offset_ = std::max(0.0f, content_height_ - rect.height());
  offset_ = std::clamp(offset_, 0.0f, max_offset_);
  RectTransform& crt = EnsureRectTransform(c);
  crt.set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
  crt.set_pivot({0.5f, 1.0f});
  crt.set_size_delta({0.0f, content_height_});
  crt.set_anchored_position({0.0f, offset_});
}


}  // namespace engine
