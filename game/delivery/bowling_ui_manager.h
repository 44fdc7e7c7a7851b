#pragma once
// The bowling controls and the delivery-cycle events every other part of the match listens to.
// (The controls themselves — side, swing, landing spot, meter, computer bowling — come with the delivery work;
// this is the part the match flow and scoring already rely on.)
#include "engine/core/component.h"
#include "game/core/delivery_events.h"

class BowlingUiManager : public engine::Component, public DeliveryEvents {
 public:
  enum bowlingSide : int { OTW = 0, RTW = 1 };

  static inline BowlingUiManager* _bowlingUiManager = nullptr;

  bowlingSide _bowlingside = OTW;
  bool BowlingAi = false;
  bool AiIsBusy = false;
};
