#pragma once
// The stake picker: the coins staked on a quick match and the prize of twice the stake. The controls move
// between the second tier and the second-to-last one; the first tier serves only as a start. Only a stake the
// balance holds is offered: each showing lowers the stake to the largest tier the coins cover, and a balance
// below the lowest tier plays the quick match for nothing (stake 0, prize 0), which the picker shows.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class BetManager : public engine::Component {
 public:
  engine::Text* _betamountText = nullptr;
  engine::Text* _matchPrizeText = nullptr;
  engine::SceneObject* freeMatchNote = nullptr;  // shown while the balance holds no stake: tells the player why
  std::vector<int> betTiers{50, 100, 200, 500, 1000, 2500};  // designer data
  int id = 1;                                                 // designer start value

  void Increase();
  void Decrease();
  void UpdateUI();

 protected:
  void OnActivate() override { UpdateUI(); }
};
