#pragma once
// The speed meter's own animation: while enabled it sweeps the fill of the image on its object up from empty
// to full and back down, again and again, in game time. The bowling controls enable it for each set-up and
// stop it when Bowl is pressed (or the computer picks a reading), leaving the fill where it stopped.
#include "engine/core/component.h"

class SpeedMeterAnimation : public engine::Component {
 public:
  float rise_seconds = 1.0f;  // from empty to full; as long again back down

 protected:
  void OnFrame() override;

 private:
  float phase_ = 0.0f;  // seconds into the current up-and-down sweep
};
