#pragma once
// The overs picker: one button per tier, the chosen one outlined green. Index 0 is picked when the panel is
// first shown in a menu scene.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Button;
}

class SelectOvers : public engine::Component {
 public:
  std::vector<engine::Button*> overBtns;  // their outlines mark the choice
  std::vector<int> overTiers{1, 2, 5, 10};  // overs per button (designer data)

  // An id without a button is read as the nearest one, with a log line.
  void PickOvers(int id);

 protected:
  void OnStart() override { PickOvers(0); }
};
