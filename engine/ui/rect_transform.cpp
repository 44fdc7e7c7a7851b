/*
 * Turns anchors, pivot, size and position into a rectangle inside the parent's. The position is
 * stored in the transform rather than here, and nothing is cached by ComputeLocalRect.
 */
#include "engine/ui/rect_transform.h"

#include <glm/common.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

glm::vec2 RectTransform::anchored_position() const {
  const glm::vec3& p = transform().local_position();
  return {p.x, p.y};
}

void RectTransform::set_anchored_position(glm::vec2 v) {
  const glm::vec3& p = transform().local_position();
  // z is written back unchanged, since the anchored position covers only x and y.
  transform().set_local_position({v.x, v.y, p.z});
}

void RectTransform::Stretch() {
  set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
  size_delta_ = glm::vec2(0.0f);
  // With no offset and no margin the pivot cancels out, so it can stay as it was.
  set_anchored_position(glm::vec2(0.0f));
}

UiRect RectTransform::ComputeLocalRect(const UiRect& parent) const {
  const glm::vec2 parent_size = parent.size();
  const glm::vec2 box_min = parent.min + anchor_min_ * parent_size;
  const glm::vec2 box_max = parent.min + anchor_max_ * parent_size;
  // A margin larger than the span would turn the rectangle inside out; it collapses to nothing instead.
  const glm::vec2 size = glm::max(box_max - box_min + size_delta_, glm::vec2(0.0f));
  // The pivot is placed by the same fraction of the anchor box as of the element. With anchors 0
  // to 1 across a 1920 wide parent, size delta -40 and pivot 0.5, the pivot lands at 960 and the
  // element spans 20 to 1900.
  const glm::vec2 pivot_position = box_min + (box_max - box_min) * pivot_ + anchored_position();
  const glm::vec2 min = pivot_position - size * pivot_;
  return {min, min + size};
}

RectTransform& EnsureRectTransform(SceneObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

SceneObject& CreateUiObject(World& world, std::string name, SceneObject* parent) {
  SceneObject& object = world.CreateObject(std::move(name), parent);
  object.AddComponent<RectTransform>();
  return object;
}

}  // namespace engine
