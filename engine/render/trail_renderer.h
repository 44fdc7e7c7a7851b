#pragma once
// A ribbon left behind a moving object: while it emits, its object's path is recorded; each point lingers
// `time` seconds, the ribbon narrowing from `start_width` at the object to `end_width` at its tail and
// coloured along its length by the gradient. The window draws it facing the camera; headless the path is still
// kept, so what a player would see can be checked.
#include <deque>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/system_membership.h"

namespace engine {

class RenderSystem;

class TrailRenderer : public Component {
 public:
  TrailRenderer() = default;
  TrailRenderer(const TrailRenderer& other);
  ~TrailRenderer() override;

  struct ColorKey {
    float position = 0.0f;  // 0 at the object, 1 at the tail
    Color color = Color::White();
    bool operator==(const ColorKey&) const = default;
  };
  struct Point {
    glm::vec3 position{0.0f};
    double time = 0.0;  // game seconds when the object was there
  };

  bool emitting = false;
  float time = 0.0f;  // seconds a point lingers
  float start_width = 0.0f;
  float end_width = 0.0f;
  std::vector<ColorKey> color_gradient;

  const std::deque<Point>& points() const { return points_; }
  // Along the ribbon, 0 at the object and 1 at the tail.
  Color ColorAt(float along) const;
  float WidthAt(float along) const;
  void Clear() { points_.clear(); }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  std::deque<Point> points_;
  SystemMembership<TrailRenderer, RenderSystem> system_;
};

}  // namespace engine
