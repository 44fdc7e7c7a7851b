#pragma once
// Keeps its object facing a target every frame: release points face the landing-spot marker this way (the
// training bowling machine aims through one).
#include "engine/core/component.h"

namespace engine {
class Transform;
}

class BowlingAim : public engine::Component {
 public:
  engine::Transform* target = nullptr;

 protected:
  void OnFrame() override;
};
