#pragma once
// What every team sheet shows: the batting and bowling cards and the squad sheets all list one team's eleven
// with serial numbers, names with " (C)" after the captain, role icons, and the team's name and flag.
#include <vector>

#include "game/core/player_enums.h"
#include "game/core/team.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TeamSheet {
 public:
  Team _t;
  std::vector<engine::Text*> _srText;       // one row per entry
  std::vector<engine::Text*> _playerNames;  // parallel to _srText
  std::vector<engine::Image*> _playerRole;  // parallel to _srText; may be shorter
  engine::Text* _teamNameText = nullptr;
  engine::Image* _flag = nullptr;

 protected:
  // _t = the team with this id (an unknown id gets the registry's stand-in), its name and flag, every row's
  // number, and the eleven's names with the captain marked. A row's role icon is shown when `shows_role` says
  // so for that player's role (all roles when it is null); rows past the eleven are numbered only.
  void FillSheet(int team_id, bool (*shows_role)(playerRole) = nullptr);
};
