#pragma once
// The live carry of a hit, measured on the ball while it is in the air after leaving the bat: shown from the
// seventh tenth of a second on, hidden once the ball lands or is picked up. The six display reads the last
// value measured.
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class Ball;

class HitDistance : public engine::Component {
 public:
  engine::Ref<engine::Text> sixDistanceText;
  engine::Ref<engine::SceneObject> _g;  // the distance display
  static inline float distance = 0.0f;
  Ball* b = nullptr;  // the ball on the same object, looked up at start
  bool calculating = false;

  static void ResetStatics() { distance = 0.0f; }

 protected:
  void OnStart() override;
  void OnFrame() override;
  // A ball that leaves the play in the air (a six out of the ground) takes its measurement with it; the carry
  // it showed must not stay up over the next ball.
  void OnDeactivate() override;
  void OnCloned() override;

 private:
  engine::Sequence Measure();
};
