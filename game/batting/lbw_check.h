#pragma once
// On the batsman's pads. A ball that strikes a pad before any bat contact while the batsman stands in line with
// the stumps is leg-before; a pad strike out of line does nothing at all. The pad does not deflect the ball
// itself: its flight ends on the body contact and physics carries it on.
#include "engine/core/component.h"

class LBWCheck : public engine::Component {
 public:
  // The batsman stands in line with the stumps (kept by the in-line volume).
  static inline bool PitchInLine = false;

  static void ResetStatics() { PitchInLine = false; }

 protected:
  void OnCollision(const engine::Collision& collision) override;
};
