#include "game/core/app_controller.h"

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
