#pragma once
// Keeps a drawn player's shirt number reading the right way round. A left-hander's model is mirrored when he
// takes guard or a left-arm bowler is chosen, and the number slot comes back with every player who has one, at
// moments no dressing can rely on; so what draws the figure watches the mirroring itself and turns the number
// back (CharacterStats::changeBack) whenever it and the number's flip disagree. Only drawn figures carry it.
#include "engine/core/component.h"

class CharacterStats;

class ShirtNumberFacing : public engine::Component {
 public:
  engine::Ref<CharacterStats> model;

  // Turns the number when the model's need of a turn and the number's flip disagree; true when it did.
  bool Check();

 protected:
  void OnFrame() override { Check(); }
};
