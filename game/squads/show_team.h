#pragma once
// A row of player figures showing one team's eleven, filled each time it is shown. Callers set _t first.
#include <vector>

#include "engine/core/component.h"
#include "game/core/team.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ShowPlayer;

class ShowTeam : public engine::Component {
 public:
  Team _t;
  std::vector<ShowPlayer*> _players;  // figure i shows slot i of the eleven
  engine::Text* _teamNameText = nullptr;
  engine::Image* _flag = nullptr;

  // What showing does; public so a caller can refresh a row that is already shown.
  void Fill();

 protected:
  void OnActivate() override;
};
