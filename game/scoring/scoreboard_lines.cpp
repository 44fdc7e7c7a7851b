/*
 * Turns scorecard rows into batsman text: PanelLine joins Name and RunsAndBalls, and the caller
 * passes in the strike flag.
 */
#include "game/scoring/scoreboard_lines.h"

#include "game/batting/batsman_controller.h"
#include "game/core/innings_state.h"
#include "game/scoring/batting_scorecard.h"

namespace scoreboard_lines {

bool FirstOnStrike(const BatsmanController* first_batsman) {
  if (!first_batsman) return true;
  // Any innings value other than 1 reads the running side.
  const BatsmanController::BatsmanSide side =
      InningsState::_inning == 1 ? first_batsman->_myside : first_batsman->_runningSide;
  return side == BatsmanController::Striker;
}

std::string RunsAndBalls(const BattingScorecard& card, int row, bool on_strike) {
  const BatsmanStats* stats = card.Row(row);
  if (!stats) return {};
  // 45 runs off 30 balls on strike gives "45 [ 30 ]  * ".
  return std::to_string(stats->_runs) + " [ " + std::to_string(stats->_balls) + (on_strike ? " ]  * " : " ]");
}

std::string Name(const BattingScorecard& card, int row) {
  const PlayerStats* player = card.Player(row);
  return player ? player->_playerName : std::string();
}

std::string PanelLine(const BattingScorecard& card, int row, bool on_strike) {
  // Without this check an empty row would still print the bare " :  " separator.
  if (!card.Row(row)) return {};
  return Name(card, row) + " :  " + RunsAndBalls(card, row, on_strike);
}

}  // namespace scoreboard_lines
