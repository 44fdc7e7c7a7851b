#pragma once
// The crowd dancers of the current stadium, switched on with the celebration.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class PublicCelb : public engine::Component {
 public:
  std::vector<engine::SceneObject*> DancingPeople;  // one group per stadium number

 protected:
  void OnActivate() override;
};
