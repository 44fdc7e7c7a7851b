/*
 * Copies one team into the sheet and writes it row by row into the parallel widget lists, running
 * to the longest of them and checking each list's length on the way.
 */
#include "game/squads/team_sheet.h"

#include <algorithm>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/screen_refs.h"
#include "engine/ui/text.h"
#include "game/core/teams.h"

using engine::screen::SetText;

void TeamSheet::FillSheet(int team_id, bool (*shows_role)(playerRole)) {
  _t = Teams::TeamOrStandIn(team_id);
  SetText(_teamNameText, _t._teamFullName);
  if (_flag) _flag->set_sprite(_t._flag);

  const int captain = _t.CaptainSlot();
  const std::size_t rows = std::max({_srText.size(), _playerNames.size(), _playerRole.size()});
  for (std::size_t i = 0; i < rows; ++i) {
    if (i < _srText.size()) SetText(_srText[i], std::to_string(i + 1));
    // An empty slot counts like a row past the end: it gets its number and nothing else.
    const PlayerStats* player = i < _t._players.size() ? _t._players[i].get() : nullptr;
    if (!player) continue;
    if (i < _playerNames.size()) {
      // Slots count from 0 and printed numbers from 1, so captain slot 2 marks row 3.
      SetText(_playerNames[i], player->_playerName + (static_cast<int>(i) == captain ? " (C)" : ""));
    }
    engine::Image* role = i < _playerRole.size() ? _playerRole[i] : nullptr;
    // A role that is not to be shown leaves the icon's sprite untouched; it is not cleared.
    if (role && Teams::instance && (!shows_role || shows_role(player->_playerRole))) {
      role->set_sprite(Teams::instance->RoleIcon(player->_playerRole));
    }
  }
}
