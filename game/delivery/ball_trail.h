#pragma once
// The streak a ball leaves behind once it has been hit: the ball copies its look from a template trail of the
// scene after bat contact; fielders and the keeper switch it off when they take the ball.
#include "engine/render/trail_renderer.h"

class BallTrail : public engine::TrailRenderer {
 public:
  // Takes the look of another trail (colours, widths, time); whether it is emitting stays as it was.
  void CopyLook(const BallTrail& from) {
    color_gradient = from.color_gradient;
    start_width = from.start_width;
    end_width = from.end_width;
    time = from.time;
  }
};
