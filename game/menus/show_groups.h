#pragma once
// The tournament's list of teams, in the drawn order: the player's team first.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ShowGroups : public engine::Component {
 public:
  std::vector<engine::Text*> _teamNames;
  std::vector<engine::Image*> _flags;

 protected:
  void OnActivate() override;
};
