#pragma once
// The "WORLD CUP": a short knock-out for the player's team that lives wholly in the store, so it goes on match
// by match across restarts. Opening its panel reads where it stands and shows the one sub-panel that fits:
// the team choice, the squad (the shared squad panel, opened outside the menu's stack), the list of teams, the
// group fixtures, or the knock-out fixtures with the result over them once it is decided.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}
class Loading;
class MainMenuManager;
class TournamentTeamSelection;

class TournamentManager : public engine::Component {
 public:
  engine::SceneObject* _TeamSelection = nullptr;
  engine::SceneObject* _SquadSelection = nullptr;
  engine::SceneObject* _GroupsPanel = nullptr;
  engine::SceneObject* _GroupMatches = nullptr;
  engine::SceneObject* _PlayoffMatches = nullptr;
  engine::SceneObject* _ResultsBox = nullptr;
  engine::SceneObject* _SquadNxtBtn = nullptr;
  engine::SceneObject* _TournamnetSquadNxtBtn = nullptr;
  Loading* _loading = nullptr;
  MainMenuManager* _mainMenu = nullptr;
  // The team choice's component, which `SelectTeam` asks for the team shown.
  TournamentTeamSelection* _teamChoice = nullptr;

  void SelectTeam();
  void OnSquadSel();
  void OpenGroupMatches();
  void PlayGroupMatch(int id);
  void PlaySemiFinal();
  void PlayGrandFinal();
  void CloseTournament();
  void RestartTournament();

  void CheckTeam();
  void DecideGroups();
  void DecideGroupMatches();
  void DecideSemiFinals();
  void DecideGrandFinals();
  void OpenSemifinals();
  void ResetTournament();

  // The team order as stored, one entry per registry team (0 for entries never written).
  static std::vector<int> TeamOrder();
  static int RegistrySize();

 protected:
  void OnActivate() override;

 private:
  void PlayFixture(int id);
};
