#pragma once
// What a player sees of a net: knots on its cloth's nodes (every other one each way, so a net costs a few dozen
// draws), moved to where the cloth has been pushed, so the net visibly gives where the ball meets it.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Cloth;
class SceneObject;
}  // namespace engine

class NetKnots : public engine::Component {
 public:
  engine::Cloth* cloth = nullptr;
  std::vector<engine::SceneObject*> knots;
  std::vector<int> nodes;  // the cloth node each knot sits on

 protected:
  void OnFrame() override;
};
