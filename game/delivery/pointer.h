#pragma once
// The landing-spot marker, steered by the joystick. Its parent is placed so that local x runs along the pitch
// (0 the fullest length, -0.5 the shortest) and local z across it; the marker never leaves that patch.
//
// The stick moves the marker the way the finger moves on the screen: right moves it right in the picture, up
// moves it up the picture (further from the bowler). Seen through `view` (the camera the bowler aims through)
// both directions move it at the same speed on the screen, although the pitch is foreshortened along its
// length; without a view the picture is taken to be one from behind the bowler.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {
class Transform;
}

class Pointer : public engine::Component {
 public:
  // Local bounds of the patch the marker may cover.
  static constexpr float kMinX = -0.5f;
  static constexpr float kMaxX = 0.0f;
  static constexpr float kMaxZ = 0.4f;

  float Speed = 10.0f;  // metres per second across the pitch at full deflection, where the marker stands
  glm::vec3 startpos{0.0f};
  const engine::Transform* view = nullptr;  // the camera the player aims through; may be absent

  void resetPos();

  // The world move on the ground (x along the pitch, z across) that a stick deflection (right, up) asks for in
  // `seconds`, from the marker's world position `at`.
  glm::vec2 GroundStep(const glm::vec3& at, glm::vec2 stick, float seconds) const;

 protected:
  void OnStart() override;
  void OnFrame() override;
};
