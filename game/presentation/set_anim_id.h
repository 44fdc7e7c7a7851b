#pragma once
// Plays one animation variant on its character each time the character is shown.
#include "engine/core/component.h"

namespace engine {
class Animator;
}

class SetAnimId : public engine::Component {
 public:
  engine::Animator* _am = nullptr;  // of the same object, found at creation
  int AnimId = 0;

 protected:
  void OnCreate() override;
  void OnActivate() override;
};
