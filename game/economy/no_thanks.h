#pragma once
// The decline control of the second-chance offer.
#include "engine/core/component.h"
#include "game/economy/reward_ad_panels.h"

class NoThanks : public engine::Component {
 public:
  void NoThanksFun() {
    if (RewardAdPanels::Instance) RewardAdPanels::Instance->NoThanks();
  }
};
