#pragma once
// A camera drifting round the ground behind the menu: it circles the middle at a height, always looking in, at
// a pace slow enough to read the menu over (a turn in a couple of minutes), and rises and falls a little as it
// goes so the stands slide past at more than one angle. It follows unscaled time, so a paused world still drifts.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

class SlowOrbit : public engine::Component {
 public:
  glm::vec3 centre{0.0f};             // what it looks at
  float radius = 50.0f;               // metres from the centre, on the level
  float height = 16.0f;               // metres above the centre, on average
  float rise = 4.0f;                  // metres above and below that
  float degrees_per_second = 3.0f;    // along the circle
  float start_degrees = 30.0f;        // where on the circle it starts

  // Puts the object where the orbit is after `seconds`.
  void PlaceAt(double seconds);

 protected:
  void OnStart() override { PlaceAt(elapsed_); }
  void OnFrame() override;

 private:
  double elapsed_ = 0.0;
};
