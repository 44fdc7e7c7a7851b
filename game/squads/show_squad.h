#pragma once
// A squad sheet of the match scene: one team's eleven as text (see TeamSheet for what it shows).
#include "engine/core/component.h"
#include "game/squads/team_sheet.h"

class ShowSquad : public engine::Component, public TeamSheet {
 public:
  void ApplyTeam(int _tID) { FillSheet(_tID); }
};
