#pragma once
// The stake picker: the coins staked on a quick match and the prize of twice the stake. The controls move
// between the second tier and the second-to-last one; the first tier serves only as a start.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Text;
}

class BetManager : public engine::Component {
 public:
  engine::Text* _betamountText = nullptr;
  engine::Text* _matchPrizeText = nullptr;
  std::vector<int> betTiers{50, 100, 200, 500, 1000, 2500};  // designer data
  int id = 1;                                                 // designer start value

  void Increase();
  void Decrease();
  void UpdateUI();

 protected:
  void OnStart() override { UpdateUI(); }
};
