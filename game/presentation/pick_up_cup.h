#pragma once
// The winning captain walks up to the cup, stops when he reaches it, and the pick-up animation puts the cup in
// his hand (its "SetCupParent" clip event).
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Animator;
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

class PickUpCup : public engine::Component {
 public:
  engine::Animator* _anim = nullptr;  // boolean "Walk"
  engine::Transform* HandObj = nullptr;
  engine::SceneObject* Cup = nullptr;

  // The cup follows the hand from now on.
  void SetCupParent();

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Subscription cup_event_;
};
