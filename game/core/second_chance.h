#pragma once
// The moment a dismissal of the player's own batsman may be cancelled by a rewarded advertisement: the ball
// (stumps hit), the bowler (an upheld leg-before appeal) and the fielders (a catch) raise it; the reward panels
// answer by freezing the match and offering the second chance. A thin header, so the delivery and the field
// need not include the economy.
#include "engine/core/event.h"

struct SecondChance {
  static inline engine::Event<> OnOffer;
};
