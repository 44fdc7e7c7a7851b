/*
 * Fills a text sheet with one team's name, flag and numbered players, leaving it unchanged when
 * the team is not in the registry.
 */
#include "game/squads/show_squad.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/teams.h"

void ShowSquad::ApplyTeam(int _tID) {
  const Team* team = Teams::instance ? Teams::instance->FindTeam(_tID) : nullptr;
  if (!team) {
    engine::Log::Warning("squad sheet: team " + std::to_string(_tID) + " is not in the team registry");
    return;
  }
  // The sheet works from its own copy, so the lines below all read the team as it was at this
  // call.
  _t = *team;
  if (_teamNameText) _teamNameText->SetText(_t._teamFullName);
  if (_flag) _flag->set_sprite(_t._flag);

  for (std::size_t i = 0; i < _srText.size(); ++i) {
    if (_srText[i]) _srText[i]->SetText(std::to_string(i + 1));
    const PlayerStats* player = i < _t._players.size() ? _t._players[i].get() : nullptr;
    // An empty slot still gets its number, but its name and role keep what they showed before.
    if (!player) continue;
    if (i < _playerNames.size() && _playerNames[i]) {
      _playerNames[i]->SetText(player->_playerName + (player->isCaptain ? " (C)" : ""));
    }
    if (i < _playerRole.size() && _playerRole[i])
      _playerRole[i]->set_sprite(Teams::instance->RoleIcon(player->_playerRole));
  }
}
