#pragma once
// The streak a ball leaves behind once it has been hit. The engine draws no trails yet, so this holds what
// the renderer will read: whether the ball is leaving a trail now, how long the trail lingers, its width at the
// ball and at its tail, and its colour along its length. The ball copies these from a template trail of the
// scene after bat contact; fielders and the keeper switch it off when they take the ball.
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

class BallTrail : public engine::Component {
 public:
  struct ColorKey {
    float position = 0.0f;  // 0 at the ball, 1 at the tail
    engine::Color color = engine::Color::White();
    bool operator==(const ColorKey&) const = default;
  };

  bool emitting = false;
  float time = 0.0f;  // seconds a point of the trail lingers
  float start_width = 0.0f;
  float end_width = 0.0f;
  std::vector<ColorKey> color_gradient;

  // Takes the look of another trail (colours, widths, time); whether it is emitting stays as it was.
  void CopyLook(const BallTrail& from) {
    color_gradient = from.color_gradient;
    start_width = from.start_width;
    end_width = from.end_width;
    time = from.time;
  }
};
