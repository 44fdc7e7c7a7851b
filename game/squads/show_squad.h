#pragma once
// A team sheet: serial numbers, the eleven's names in batting order with " (C)" after the captain, role icons,
// the team's name and flag.
#include <vector>

#include "engine/core/component.h"
#include "game/core/team.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ShowSquad : public engine::Component {
 public:
  Team _t;
  std::vector<engine::Text*> _srText;       // one row per entry
  std::vector<engine::Text*> _playerNames;  // parallel to _srText
  std::vector<engine::Image*> _playerRole;  // parallel to _srText; may be shorter
  engine::Text* _teamNameText = nullptr;
  engine::Image* _flag = nullptr;

  // A team id outside the registry leaves the sheet as it was, with a log line. Rows past the eleven are
  // numbered but get no name.
  void ApplyTeam(int _tID);
};
