#pragma once
// One field preset: a position marker per fielder, in fielder order, and the name the player sees.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class Field : public engine::Component {
 public:
  std::vector<engine::SceneObject*> fieldingPos;
  std::string PresetName;
};
