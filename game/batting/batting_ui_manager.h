#pragma once
// The batting controls. (Only what the match flow switches per innings is here so far: whether the computer
// bats. Shot selection, swipes, timing and the computer's shots come with the batting work.)
#include <cstdint>

#include "engine/core/component.h"

class BattingUiManager : public engine::Component {
 public:
  static inline std::int32_t shotType = 2;
  static inline bool ShowTimingText = false;
  static inline std::int32_t tutorialCount = 0;

  // The computer bats: set per innings by the match controller, true while the computer's team bats.
  bool BattingAi = false;
  std::int32_t timing = 0;
  bool shotplayed = false;

  static void ResetStatics() {
    shotType = 2;
    ShowTimingText = false;
    tutorialCount = 0;
  }
};
