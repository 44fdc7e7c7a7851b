#pragma once
// An axis-aligned rectangle in canvas units (or screen pixels), origin bottom-left, y up.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  static UiRect FromMinSize(glm::vec2 min, glm::vec2 size) { return {min, min + size}; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Edges count as inside, so a point on a shared edge goes to whichever element is on top.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  UiRect Intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  UiRect Scaled(float factor) const { return {min * factor, max * factor}; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
