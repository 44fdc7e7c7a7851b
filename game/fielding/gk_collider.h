#pragma once
// One catching zone around the keeper, a trigger volume: the ball entering it makes him play that zone's
// catching movement and open his gloves. Its id is both the zone's name and the keeper's animation trigger
// for it; "center", the zone in front of him, is the only one a throw opens the gloves through.
#include <string>

#include "engine/core/component.h"

class GoalKeeper;

class GKCollider : public engine::Component {
 public:
  std::string id = "Low";
  GoalKeeper* _gk = nullptr;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
