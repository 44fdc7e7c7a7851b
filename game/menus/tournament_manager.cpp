/*
 * Leads the player through the tournament's panels: team, squad, groups, group matches, playoffs,
 * results. Progress lives in the key-value store, so CheckTeam and OpenSemifinals work out from it
 * which panel to show each time. DecideGroups stores a team order with the player's team first,
 * and the fixtures are then drawn as pairs of positions in that order. PlayFixture copies one
 * fixture into the app state and loads the match; ResetTournament puts the progress keys back to
 * the start.
 */
#include "game/menus/tournament_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/core/teams.h"
#include "game/economy/ads_manager.h"
#include "game/menus/loading_screen.h"
#include "game/menus/squads/tournament_team_selection.h"
#include "game/menus/tournament_fixtures.h"
#include "game/menus/tournament_keys.h"
#include "game/squads/stored_reading.h"

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

int Stored(std::string_view key, int fallback) { return Store().GetInt(key, fallback); }

int Result(int fixture) { return TournamentKeys::Result(fixture); }

int NextPlay() { return TournamentKeys::NextPlay(); }

}  // namespace

int TournamentManager::RegistrySize() {
  return Teams::instance ? static_cast<int>(Teams::instance->_teams.size()) : 0;
}

std::vector<int> TournamentManager::TeamOrder() {
  std::vector<int> order;
  for (int i = 0; i < RegistrySize(); ++i) order.push_back(Stored(PrefsKeys::GroupsId(i), PrefsKeys::Fallback::GroupsId));
  // Once a team is entered, a stored order that is not every team once (never written, damaged, edited) would
  // draw a team against itself, a fixture nobody can start: it is read as the draw the group stage makes.
  const int t = TournamentKeys::Team(PrefsKeys::Fallback::TournamentTeamInGroupDraw);
  // Sorting is done on a copy, since the sequence of `order` is itself the draw.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  bool every_team_once = true;
  // Sorted, a full order must read 0, 1, 2 and so on: {2, 0, 1, 3, 4, 5} passes, {2, 2, 1, 3, 4,
  // 5} does not. For team 2 the second one is read as the first.
  for (int i = 0; i < static_cast<int>(sorted.size()); ++i) every_team_once = every_team_once && sorted[i] == i;
  if (!every_team_once && t >= 0) {
    order = {t};
    for (int id = 0; id < RegistrySize(); ++id) {
      if (id != order[0]) order.push_back(id);
    }
    StoredReading::SaidOnce("stored \"GroupsId\" 0 to " + std::to_string(RegistrySize() - 1) +
                            " is not every team once; read as team " + std::to_string(order[0]) +
                            " then the others in registry order");
  }
  // A draw is only ever read at entries the fixtures name; a registry too small for them reads 0 there.
  while (static_cast<int>(order.size()) < TournamentFixtures::kTeamsNeeded) order.push_back(PrefsKeys::Fallback::GroupsId);
  return order;
}

void TournamentManager::OnActivate() {
  if (RegistrySize() < TournamentFixtures::kTeamsNeeded) {
    engine::Log::Error("the tournament needs " + std::to_string(TournamentFixtures::kTeamsNeeded) +
                       " teams; the registry holds " + std::to_string(RegistrySize()));
  }
  CheckTeam();
  DecideGroups();
}

void TournamentManager::CheckTeam() {
  const int t = TournamentKeys::Team(PrefsKeys::Fallback::TournamentTeamAtEntryCheck);
  // This check runs again after each group draw, so panels left from an earlier state are hidden
  // first.
  Show(_GroupsPanel, false);
  Show(_GroupMatches, false);
  Show(_PlayoffMatches, false);
  if (t < 0) {
    Show(_TeamSelection, true);
  } else if (Store().HasKey(PrefsKeys::squadSaved)) {
    // Fixtures 0 to 2 are the group matches, so a next fixture of 3 or more means that the group
    // stage is over.
    if (NextPlay() > 2) {
      OpenSemifinals();
    } else {
      Show(_GroupsPanel, true);
    }
  } else {
    Show(_SquadSelection, true);
    // The squad screen has two next buttons; the tournament's own one is shown here so that the
    // flow returns through OnSquadSel.
    Show(_SquadNxtBtn, false);
    Show(_TournamnetSquadNxtBtn, true);
  }
}

void TournamentManager::DecideGroups() {
  const int t = TournamentKeys::Team(PrefsKeys::Fallback::TournamentTeamInGroupDraw);
  // The draw depends only on the entered team and the registry's sequence, so repeating it on each
  // activation gives a running tournament the same order again.
  std::vector<int> order{t};
  if (Teams::instance) {
    for (const Team& team : Teams::instance->_teams) {
      if (team.TeamID != t) order.push_back(team.TeamID);
    }
  }
  for (std::size_t i = 0; i < order.size(); ++i) Store().SetInt(PrefsKeys::GroupsId(static_cast<int>(i)), order[i]);
  Store().Flush();
  DecideGroupMatches();
  CheckTeam();
}

void TournamentManager::DecideGroupMatches() {
  const std::vector<int> order = TeamOrder();
  // The player's team, at entry 0, meets entries 1, 2 and 3 in turn.
  for (int p = 0; p < TournamentFixtures::kGroupMatches; ++p) {
    Store().SetInt(PrefsKeys::T1_(p), order[0]);
    Store().SetInt(PrefsKeys::T2_(p), order[static_cast<std::size_t>(p + 1)]);
  }
  Store().Flush();
}

void TournamentManager::DecideSemiFinals() {
  const std::vector<int> order = TeamOrder();
  for (const int id : {TournamentFixtures::kSemiFinal, TournamentFixtures::kOtherSemiFinal}) {
    const TournamentFixture& f = TournamentFixtures::kTable[static_cast<std::size_t>(id)];
    // With the order {2, 0, 1, 3, 4, 5} the semifinal (entries 0 and 5) is 2 against 5 and the
    // other one (entries 1 and 4) is 0 against 4. The final takes entries 0 and 4, so 2 against 4.
    // TeamOrder returns at least six entries, which keeps these indexes in range.
    Store().SetInt(PrefsKeys::T1_(id), order[static_cast<std::size_t>(f.side1)]);
    Store().SetInt(PrefsKeys::T2_(id), order[static_cast<std::size_t>(f.side2)]);
  }
  Store().Flush();
}

void TournamentManager::DecideGrandFinals() {
  const std::vector<int> order = TeamOrder();
  const TournamentFixture& f = TournamentFixtures::kTable[TournamentFixtures::kFinal];
  Store().SetInt(PrefsKeys::T1_(TournamentFixtures::kFinal), order[static_cast<std::size_t>(f.side1)]);
  Store().SetInt(PrefsKeys::T2_(TournamentFixtures::kFinal), order[static_cast<std::size_t>(f.side2)]);
  Store().Flush();
}

void TournamentManager::OpenSemifinals() {
  int wins = 0;
  for (int id = 0; id < TournamentFixtures::kGroupMatches; ++id) {
    if (Result(id) == PrefsKeys::kResultWon) ++wins;
  }
  // Two wins out of three are needed to go on; with fewer the results box is all that opens.
  if (wins < 2) {
    Show(_ResultsBox, true);
    return;
  }
  const int next = NextPlay();
  // The flag makes the draw happen once. DecideSemiFinals flushes the store, so the flag set just
  // before it is written out along with the pairs.
  if (!TournamentKeys::SemifinalsDrawn() && next >= 3) {
    Store().SetInt(PrefsKeys::semidecided, 1);
    DecideSemiFinals();
    Show(_PlayoffMatches, true);
    return;
  }
  if (Result(TournamentFixtures::kSemiFinal) == PrefsKeys::kResultWon && next >= 5) {
    if (!TournamentKeys::FinalDrawn()) {
      Store().SetInt(PrefsKeys::finalsdecided, 1);
      DecideGrandFinals();
    }
    // A negative result means not played yet, so the final is still on offer; otherwise the
    // results box opens as well.
    if (Result(TournamentFixtures::kFinal) < 0) {
      Show(_PlayoffMatches, true);
      return;
    }
    Show(_ResultsBox, true);
    Show(_PlayoffMatches, true);
    return;
  }
  // Reached while the final is not open to the player: either the semifinal is still to be played,
  // or it has been played and the results are shown too.
  if (Stored(PrefsKeys::semiPlayed, PrefsKeys::Fallback::semiPlayed) == 0) {
    Show(_PlayoffMatches, true);
  } else {
    Show(_ResultsBox, true);
    Show(_PlayoffMatches, true);
  }
}

void TournamentManager::SelectTeam() {
  // Comes before the squad panel is shown, because the squad screen reads the chosen team from the
  // app state when it activates.
  if (_teamChoice) _teamChoice->SelectTeam();
  Show(_TeamSelection, false);
  Show(_SquadSelection, true);
  Show(_SquadNxtBtn, false);
  Show(_TournamnetSquadNxtBtn, true);
}

void TournamentManager::OnSquadSel() {
  Show(_SquadSelection, false);
  // Must be set before DecideGroups, whose closing CheckTeam would otherwise send the player back
  // to the squad panel.
  if (!Store().HasKey(PrefsKeys::squadSaved)) Store().SetInt(PrefsKeys::squadSaved, PrefsKeys::kFlagSet);
  DecideGroups();
}

void TournamentManager::OpenGroupMatches() {
  Show(_GroupsPanel, false);
  Show(_GroupMatches, true);
}

void TournamentManager::PlayGroupMatch(int id) {
  // PlayFixture indexes the table without a check of its own, so the number is checked here; the
  // semifinal and final pass constants.
  if (id < 0 || id >= TournamentFixtures::kGroupMatches) {
    engine::Log::Error("there is no group fixture " + std::to_string(id));
    return;
  }
  PlayFixture(id);
}

void TournamentManager::PlaySemiFinal() { PlayFixture(TournamentFixtures::kSemiFinal); }
void TournamentManager::PlayGrandFinal() { PlayFixture(TournamentFixtures::kFinal); }

void TournamentManager::PlayFixture(int id) {
  const TournamentFixture& f = TournamentFixtures::kTable[static_cast<std::size_t>(id)];
  AdsManager::RequestInterstitial();
  AppController::mode = GameMode::Tournament;
  AppController::stadium = f.stadium;
  // Range leaves out its upper end, so a drawn pitch is 0, 1 or 2.
  AppController::pitch = f.pitch == TournamentFixtures::kDrawnPitch ? engine::Random::Global().Range(0, 3) : f.pitch;
  AppController::_tournamentmatchID = id;
  // The fixture's own length, not whatever the last quick match left in the app state.
  AppController::overs = f.overs;
  // A stored team the registry does not hold would start a match of nobody: read as the nearest one it does.
  const int last = RegistrySize() - 1;
  const int t1 = StoredReading::IntInRange(PrefsKeys::T1_(id), PrefsKeys::Fallback::T1_WhenStartingMatch, 0, last);
  const int t2 = StoredReading::IntInRange(PrefsKeys::T2_(id), PrefsKeys::Fallback::T2_WhenStartingMatch, 0, last);
  if (!AppController::SetTeams(t1, t2)) {
    engine::Log::Error("tournament fixture " + std::to_string(id) + " has team " + std::to_string(t1) +
                       " on both sides; the fixture is not started");
    return;
  }
  // The prize is set only once SetTeams has accepted the pair.
  AppController::matchPrize = f.prize;
  if (_loading) {
    _loading->LoadNewScene(SceneNumber::Match);
  } else {
    world().LoadScene(SceneNumber::Match);
  }
}

void TournamentManager::CloseTournament() {
  Show(_GroupsPanel, false);
  Show(_GroupMatches, false);
  Show(_PlayoffMatches, false);
  Show(_ResultsBox, false);
  Show(_SquadSelection, false);
  // The ordinary next button is put back, since the tournament had swapped it for its own on the
  // shared squad screen.
  Show(_SquadNxtBtn, true);
  Show(_TournamnetSquadNxtBtn, false);
  object().SetActive(false);
}

void TournamentManager::RestartTournament() {
  AdsManager::RequestInterstitial();
  ResetTournament();
  CloseTournament();
}

void TournamentManager::ResetTournament() {
  Store().SetInt(PrefsKeys::NextPlayId, 0);
  // A team of -1 makes the next CheckTeam start with the team choice.
  Store().SetInt(PrefsKeys::TournamentTeam, -1);
  // Putting both drawn flags back makes OpenSemifinals draw the playoffs afresh for the next team
  // instead of keeping the old pairs.
  Store().SetInt(PrefsKeys::finalsdecided, -1);
  Store().SetInt(PrefsKeys::semidecided, -1);
  Store().SetInt(PrefsKeys::semiPlayed, 0);
  for (int id = 0; id < PrefsKeys::kTournamentMatches; ++id) {
    Store().SetInt(PrefsKeys::TournamentResult_(id), PrefsKeys::kResultNotPlayed);
  }
  Store().Flush();
}
