/*
 * Labels the row from its own team copy, but passes each figure just the team id and slot, so the
 * players shown come from the registry.
 */
#include "game/squads/show_team.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/squads/show_player.h"

void ShowTeam::Fill() {
  if (_teamNameText) _teamNameText->SetText(_t._teamFullName);
  if (_flag) _flag->set_sprite(_t._flag);
  for (std::size_t i = 0; i < _players.size(); ++i) {
    ShowPlayer* figure = _players[i];
    if (!figure) continue;
    figure->_t1ID = _t.TeamID;
    figure->_playerID = static_cast<int>(i);
    figure->UpdateCaptain();
  }
}

void ShowTeam::OnActivate() { Fill(); }
