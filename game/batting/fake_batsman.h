#pragma once
// The figure that shows the dismissed batsman walking off and the next one walking in.
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class fakeBatsman : public engine::Component {
 public:
  bool running = false;
  engine::Transform* _batsmanPos = nullptr;  // the crease point
  engine::Transform* entrypos = nullptr;     // where batsmen come onto the field
  engine::Transform* exitpos = nullptr;      // where they leave it
  engine::Animator* _anim = nullptr;

  void EnterGround();
  void ExitGround();

 private:
  engine::Sequence Walk(engine::Transform* target, float delay);
};
