#pragma once
// Keeps the commentary caption clear of what the screen shows along its bottom: while the caption is up it sits
// just above the highest of its panels that is on screen and under it (the score bar, the shot buttons, the toss
// and intro boxes), or at its own place when none is. It reads where the panels were last laid out, so it follows
// them a frame late, and headless, where nothing is laid out, it stays where it is. Risen past its ceiling (over
// the shot buttons it would cover the striker), it stands under the top of the screen instead.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {
class RectTransform;
}

class CaptionPlacement : public engine::Component {
 public:
  engine::RectTransform* box = nullptr;        // the caption's box, anchored at the bottom of its canvas
  std::vector<engine::RectTransform*> panels;  // what it must stay above, on canvases of the same scale
  float gap = 14.0f;                           // canvas units between a panel's top and the caption
  float ceiling = 0.0f;     // the highest bottom it may take over the play, in canvas units (0: no ceiling)
  float top_margin = 0.0f;  // above its ceiling: canvas units between the screen's top and the caption's

  // Where the box's bottom belongs now, in its canvas's units.
  float PlaceFor() const;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  glm::vec2 rest_{0.0f};  // the box's own place, from its layout
};
