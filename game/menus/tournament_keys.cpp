/*
 * Reads the tournament's progress keys through StoredReading, giving each its own fallback and
 * permitted values, so that TournamentManager can branch on the results without checking them
 * again.
 */
#include "game/menus/tournament_keys.h"

#include "game/core/prefs_keys.h"
#include "game/core/teams.h"
#include "game/squads/stored_reading.h"

namespace TournamentKeys {

namespace {

// One past the last fixture, 5.
constexpr int kAfterTheFinal = 6;
constexpr int kDrawn = 1;

bool Drawn(std::string_view key, int not_drawn) {
  return StoredReading::OneOf(key, not_drawn, {not_drawn, kDrawn}) == kDrawn;
}

}  // namespace

int NextPlay() {
  return StoredReading::IntInRange(PrefsKeys::NextPlayId, PrefsKeys::Fallback::NextPlayId, 0, kAfterTheFinal);
}

int Result(int fixture) {
  return StoredReading::IntInRange(PrefsKeys::TournamentResult_(fixture), PrefsKeys::Fallback::TournamentResult_,
                                   PrefsKeys::kResultNotPlayed, PrefsKeys::kResultWon);
}

int Team(int fallback) {
  // Without a registry the upper limit becomes -1, so the answer can only be that no tournament is
  // running.
  const int teams = Teams::instance ? static_cast<int>(Teams::instance->_teams.size()) : 0;
  return StoredReading::IntInRange(PrefsKeys::TournamentTeam, fallback, -1, teams - 1);
}

bool SemifinalsDrawn() { return Drawn(PrefsKeys::semidecided, PrefsKeys::Fallback::semidecided); }
bool FinalDrawn() { return Drawn(PrefsKeys::finalsdecided, PrefsKeys::Fallback::finalsdecided); }

}  // namespace TournamentKeys
