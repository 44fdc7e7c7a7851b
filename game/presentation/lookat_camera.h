#pragma once
// Keeps its object turned towards the camera, level (the height of either is ignored), easing round by a share
// of the way each physics step. The camera is the main camera's object, found once it is live unless the scene
// names another.
#include "engine/core/component.h"

namespace engine {
class Transform;
}

class LookatCamera : public engine::Component {
 public:
  engine::Transform* target = nullptr;
  float lookspeed = 10.0f;

  // One step's turn of `dt` seconds towards the target.
  void Turn(float dt);

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  engine::Transform* MainCamera() const;
};
