/*
 * Turns the current innings' batting card into the plain numbers that a panel prints; the figures
 * change only when CopyFromCurrentCard runs.
 */
#include "game/scoring/innings_figures.h"

#include "game/core/innings_state.h"
#include "game/scoring/batting_scorecard.h"

BattingScorecard* InningsFigures::CurrentCard() const {
  return InningsState::OfCurrentInnings(_battingScoreCard1, _battingScoreCard2);
}

BattingScorecard* InningsFigures::CopyFromCurrentCard() {
  BattingScorecard* card = CurrentCard();
  // Without a card the figures keep their last copied values.
  if (!card) return nullptr;
  _team = card->_t;
  const int legal = card->LegalBalls();
  // 20 legal balls give 3 overs and 2 balls.
  currentBalls = static_cast<float>(legal % 6);
  overs = legal / 6;
  Score = card->_tscore;
  Wickets = card->_wickets;
  return card;
}

std::string InningsFigures::OversLine(int total_overs) const {
  // The cast keeps the float from printing as 2.000000.
  return std::to_string(overs) + "." + std::to_string(static_cast<int>(currentBalls)) + " (" +
         std::to_string(total_overs) + ")";
}
