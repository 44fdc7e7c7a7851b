#pragma once
// The volume in line with the stumps: whether the batsman stands inside it decides leg-before on a pad strike.
// It follows every object tagged "Player" entering and leaving, so the scene tags one of the batsman's
// colliders so.
#include "engine/core/component.h"

class CheckInLine : public engine::Component {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
