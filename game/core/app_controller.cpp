/*
 * Keeps the two sides of a match different, either by refusing an equal pair up front or by moving
 * the computer to another team afterwards. The player's team is never changed by that repair.
 */
#include "game/core/app_controller.h"

#include <string>

#include "engine/core/log.h"

bool AppController::SetTeams(std::int32_t player_team, std::int32_t computer_team) {
  if (player_team == computer_team) {
    engine::Log::Error("team " + std::to_string(player_team) + " cannot play itself; the teams stay " +
                       std::to_string(T1) + " and " + std::to_string(T2));
    return false;
  }
  T1 = player_team;
  T2 = computer_team;
  return true;
}

void AppController::SeparateTeams(int team_count) {
  if (T1 != T2) return;
  // With four teams, T1 = 3 wraps to 0. A single-team registry or a T1 outside it gives T1 + 1, so
  // the sides still differ.
  const int other = team_count > 1 && T1 >= 0 && T1 < team_count ? (T1 + 1) % team_count : T1 + 1;
  engine::Log::Error("team " + std::to_string(T1) + " was chosen for both sides; the computer plays team " +
                     std::to_string(other));
  T2 = other;
}

// Must repeat the initial values in the class; a new static needs a line here too.
void AppController::ResetForTesting() {
  T1 = 0;
  T2 = 1;
  mode = 0;
  _tournamentmatchID = 0;
  matchPrize = 0;
  betAmount = 0;
  overs = 1;
  stadium = 0;
  pitch = 0;
  OpenTournament = false;
  showRateUs = false;
  trainingtype = 0;
  challenge = 0;
  _thisChallenge = challengeType::ScoreRuns;
  challengeTarget = 1;
}
