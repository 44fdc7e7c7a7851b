#pragma once
// The delivery cycle's events and flags every part of the match listens to. The bowling controls own them
// (BowlingUiManager inherits this, so BowlingUiManager::OnNewBall and DeliveryEvents::OnNewBall are one
// event); listeners include this thin header instead of the controls.
#include "engine/core/event.h"

namespace engine {
class SceneObject;
}

struct DeliveryEvents {
  using BallEvent = engine::Event<>;
  using SideChanged = engine::Event<>;

  static inline BallEvent OnNewBall;      // a delivery is announced: everyone resets for it
  static inline BallEvent OnThrowBall;    // the bowler let the ball go
  static inline SideChanged OnSideChanged;
  static inline BallEvent OnBallTimedOut;  // the time-out is about to remove a ball still in play
  static inline bool NoBall = false;      // the delivery under way is a no-ball
  static inline bool canBall = true;
  static inline engine::SceneObject* SwingRef = nullptr;
  static inline engine::SceneObject* sBowlingAim = nullptr;

  static void ResetStatics() {
    NoBall = false;
    canBall = true;
    SwingRef = nullptr;
    sBowlingAim = nullptr;
  }
};
