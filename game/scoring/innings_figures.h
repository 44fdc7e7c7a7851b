#pragma once
// The figures of the innings being played, as the score panel and the stadium boards copy them from the
// batting card of that innings. One copy rule, so the panel and the boards never disagree.
#include <cstdint>
#include <string>

#include "game/core/team.h"

class BattingScorecard;

class InningsFigures {
 public:
  std::int32_t Score = 0;
  std::int32_t Wickets = 0;
  std::int32_t overs = 0;     // whole overs bowled
  float currentBalls = 0.0f;  // legal balls of the over under way (0..5)
  Team _team;
  BattingScorecard* _battingScoreCard1 = nullptr;
  BattingScorecard* _battingScoreCard2 = nullptr;

  // The batting card of the current innings (card 1 in the first innings, card 2 after), or null.
  BattingScorecard* CurrentCard() const;
  // Copies the current card's team, total, wickets, overs and balls; the card, or null when there is none.
  BattingScorecard* CopyFromCurrentCard();
  // "<overs>.<balls> (<total overs>)", for example 3.2 (5).
  std::string OversLine(int total_overs) const;
};
