#pragma once
// The Run button. A run may be started only off the bat, before the ball has crossed the boundary or been
// thrown back, and while the batsmen are not already running; the button shows exactly then, and only when the
// player bats (the computer calls Run itself). After a press it hides until the batsmen have arrived.
#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class BatsmanController;

class RunnerUIManager : public engine::Component {
 public:
  BatsmanController* _batsman = nullptr;
  BatsmanController* _batsman2 = nullptr;
  engine::SceneObject* runBtn = nullptr;
  bool canRun = false;

  // The Run button and the computer batsman: both batsmen set off, and the button hides.
  void Run();

 protected:
  void OnPhysicsStep() override;
};
