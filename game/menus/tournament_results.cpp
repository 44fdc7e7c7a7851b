/*
 * Fills the result box from the store and the team registry each time it comes on. The badge needs
 * only the stored result, so it is set before the team lookup that may end the method early.
 */
#include "game/menus/tournament_results.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/core/teams.h"
#include "game/menus/tournament_keys.h"
#include "game/squads/character_stats.h"

void TournamentResults::OnActivate() {
  const int t = TournamentKeys::Team(PrefsKeys::Fallback::TournamentTeamAtEntryCheck);
  // Any stored value other than a win shows the losing badge, so one of the two is on.
  const bool won = TournamentKeys::Result(5) == PrefsKeys::kResultWon;
  if (_win) _win->SetActive(won);
  if (_lose) _lose->SetActive(!won);
  // After a reset no team is entered; the badge still tells the result, with no team to show beside it.
  const Team* team = Teams::instance ? Teams::instance->FindTeam(t) : nullptr;
  if (!team) return;
  _team1Color = team->_teamColor;
  if (_TeamNametext) _TeamNametext->SetText(team->_teamFullName);
  if (_flag) _flag->set_sprite(team->_flag);
  // An empty first slot leaves the captain's figure as it was; the rest is still filled in.
  if (_captain && team->_players[0]) {
    _captain->_playerStats = team->_players[0];
    _captain->ApplyPhyisque();
  }
  _team1CaptainImg = team->CaptainImg;
  if (_teamCaptainImg) _teamCaptainImg->set_sprite(_team1CaptainImg);
  for (engine::Image* g : _team1GlowImg) {
    if (g) g->set_color(_team1Color);
  }
}
