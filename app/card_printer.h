#pragma once
// One simulated match as plain text: each innings' batting and bowling card, as the cards' rows hold them,
// and the result.
#include <string>

#include "game/autoplay/match_record.h"

namespace app {

// index counts from 0; count is how many matches the run plays.
std::string PrintMatch(const MatchRecord& record, int index, int count);

}  // namespace app
