#pragma once
// A scoreboard (the stadium's big screen among others): both teams, and the current innings' score each time
// the board is switched on.
#include <cstdint>

#include "engine/core/component.h"
#include "game/core/team.h"
#include "game/scoring/innings_figures.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BattingScorecard;

class ScoreBoardManager : public engine::Component, public InningsFigures {
 public:
  engine::Text* _scoreTxt = nullptr;
  engine::Text* _wicketsTxt = nullptr;
  engine::Text* _oversTxt = nullptr;
  engine::Text* _bats1NamTxt = nullptr;
  engine::Text* _bats2NamTxt = nullptr;
  engine::Text* _bat1ScoreTxt = nullptr;
  engine::Text* _bat2ScoreTxt = nullptr;
  engine::Text* _thisOverTxt = nullptr;
  engine::Text* _team1Txt = nullptr;
  engine::Text* _team2Txt = nullptr;
  engine::Image* FlagT1 = nullptr;
  engine::Image* FlagT2 = nullptr;
  engine::Image* _cpt1Img = nullptr;
  engine::Image* _cpt2Img = nullptr;
  // _battingScoreCard1, _battingScoreCard2, Score, Wickets, overs, currentBalls, _team: see InningsFigures.
  // Overs shown in brackets. Left at 0 the board shows the match's overs.
  std::int32_t tOvers = 0;

  void UpdateTeams();
  void UpdateUi();

 protected:
  void OnCreate() override;
  void OnActivate() override;
};
