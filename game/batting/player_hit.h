#pragma once
// On the batsman's body. A ball that strikes the body before any bat contact is flagged, knocked away along
// this collider's forward axis at a random speed, and the batsman reacts. A ball so flagged can no longer be
// hit by the bat, cannot be a wide and cannot be run on.
#include "engine/core/component.h"

class BatsmanController;

class PlayerHit : public engine::Component {
 public:
  BatsmanController* _batsman = nullptr;

 protected:
  void OnCollision(const engine::Collision& collision) override;
};
