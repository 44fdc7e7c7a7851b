/*
 * Pins the start values of AppController's static settings, first as the process begins and then
 * as ResetForTesting leaves them. Both tests compare a Snapshot with kExpected, so a new setting
 * needs a place in both to be covered.
 */
#include "game/core/app_controller.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// make_tuple copies the values, so a snapshot stays as it was when the settings change later. The
// order must match kExpected.
auto Snapshot() {
  using A = AppController;
  return std::make_tuple(A::T1, A::T2, A::mode, A::_tournamentmatchID, A::matchPrize, A::betAmount, A::overs,
                         A::stadium, A::pitch, A::OpenTournament, A::showRateUs, A::trainingtype, A::challenge,
                         A::_thisChallenge, A::challengeTarget);
}

// Taken before any test runs: what the first match sees when no menu has written anything.
const auto kAtProcessStart = Snapshot();

const auto kExpected = std::make_tuple(0, 1, 0, 0, 0.0, 0.0, 1, 0, 0, false, false, 0, 0, challengeType::ScoreRuns, 1);

TEST(AppController, FirstMatchBeforeAnyMenuChoiceIsTeam0AgainstTeam1OverOneOverForNothing) {
  EXPECT_EQ(kAtProcessStart, kExpected);
}

TEST(AppController, ResetForTestingRestoresEveryStartValue) {
  // Moves the settings off their start values, so that one the reset skips shows up in the
  // comparison.
  AppController::T1 = 7;
  AppController::T2 = 3;
  AppController::mode = GameMode::Challenge;
  AppController::_tournamentmatchID = 5;
  AppController::matchPrize = 1000;
  AppController::betAmount = 500;
  AppController::overs = 5;
  AppController::stadium = 2;
  AppController::pitch = 1;
  AppController::OpenTournament = true;
  AppController::showRateUs = true;
  AppController::trainingtype = 1;
  AppController::challenge = 49;
  AppController::_thisChallenge = challengeType::RestrictRuns;
  AppController::challengeTarget = 80;
  AppController::ResetForTesting();
  EXPECT_EQ(Snapshot(), kExpected);
}

}  // namespace
