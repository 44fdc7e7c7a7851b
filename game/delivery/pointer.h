#pragma once
// The landing-spot marker, steered by the joystick. Its parent is placed so that local x runs along the pitch
// (0 the fullest length, -0.5 the shortest) and local z across it; the marker never leaves that patch.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

class Pointer : public engine::Component {
 public:
  // Local bounds of the patch the marker may cover.
  static constexpr float kMinX = -0.5f;
  static constexpr float kMaxX = 0.0f;
  static constexpr float kMaxZ = 0.4f;

  float Speed = 10.0f;  // per unit of stick deflection per second
  glm::vec3 startpos{0.0f};

  void resetPos();

 protected:
  void OnStart() override;
  void OnFrame() override;
};
