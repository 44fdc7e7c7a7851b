#pragma once
// The batsman lines the score panel and the stadium board share, so the two always agree on who is on strike.
#include <string>

class BatsmanController;
class BattingScorecard;

namespace scoreboard_lines {

// Whether the strike mark goes on the first batsman: his own end for the delivery in the first innings, the end
// he stands at now in the second. Without a character the first batsman is taken to be on strike.
bool FirstOnStrike(const BatsmanController* first_batsman);
// "<runs> [ <balls>" closed by " ]  * " on strike and " ]" off it; empty when the row holds nobody.
std::string RunsAndBalls(const BattingScorecard& card, int row, bool on_strike);
// The row's player name; empty when the row holds nobody.
std::string Name(const BattingScorecard& card, int row);
// "<name> :  <runs> [ <balls> ]" with the strike mark, as on the score panel.
std::string PanelLine(const BattingScorecard& card, int row, bool on_strike);

}  // namespace scoreboard_lines
