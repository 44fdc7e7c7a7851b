#pragma once
// The play's own boxes (the chase banner, the ball's speed, the six, the carry) and controls step aside while something
// covers the play (the batting and bowling cards, the innings summary, the result, the big screen after a
// boundary): they belong to the ball being played, and half hidden behind a card they only read as clutter.
// Their canvas group goes clear and out of a finger's reach, and comes back as the last cover closes; nothing
// else about them changes, so whatever shows or hides a box goes on doing so underneath.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

class UnderCards : public engine::Component {
 public:
  engine::CanvasGroup* group = nullptr;     // on the canvas that steps aside
  std::vector<engine::SceneObject*> cards;  // any of them shown clears it

  bool cleared() const { return cleared_; }

 protected:
  void OnFrame() override;

 private:
  bool cleared_ = false;
};
