#pragma once
// Shows the bat the player chose in the shop: every bat model of a figure is hidden but the one at the stored
// "Selectedbat" index (item 0 with nothing stored or an index out of range). Runs once, when its object is
// created in the match scene.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class BatSkin : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Batmodels;  // index = item index of "bat"

  void Apply();

 protected:
  void OnCreate() override { Apply(); }
};
