#pragma once
// Keeps its object at a fixed offset from a target, every physics step.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {
class Transform;
}

class fakeFollow : public engine::Component {
 public:
  engine::Transform* target = nullptr;
  glm::vec3 offset{0.0f, 5.0f, 0.0f};

 protected:
  void OnPhysicsStep() override;
};
