#pragma once
// Lays the items of the current over's ball strip out in a row, left to right in the order they were added.
// The UI has no horizontal layout group; the scoring manager only drops clones into the strip's container,
// so this keeps them from piling up on one spot.
#include "engine/core/component.h"

class MatchBallStrip : public engine::Component {
 public:
  float item_width = 52.0f;
  float spacing = 6.0f;

  // Places every live child; also run each frame.
  void Arrange();

 protected:
  void OnFrame() override { Arrange(); }
};
