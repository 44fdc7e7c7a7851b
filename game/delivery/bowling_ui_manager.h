#pragma once
// The bowling controls and the delivery-cycle events every other part of the match listens to.
// (The controls themselves — side, swing, landing spot, meter, computer bowling — come with the delivery work;
// this is the part the match flow and scoring already rely on.)
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"

class BowlingUiManager : public engine::Component {
 public:
  enum bowlingSide : int { OTW = 0, RTW = 1 };
  using BallEvent = engine::Event<>;
  using SideChanged = engine::Event<>;

  static inline engine::SceneObject* SwingRef = nullptr;
  static inline engine::SceneObject* sBowlingAim = nullptr;
  static inline BallEvent OnNewBall;
  static inline BallEvent OnThrowBall;
  static inline SideChanged OnSideChanged;
  static inline bool NoBall = false;
  static inline bool canBall = true;
  static inline BowlingUiManager* _bowlingUiManager = nullptr;

  bowlingSide _bowlingside = OTW;
  bool BowlingAi = false;
  bool AiIsBusy = false;
};
