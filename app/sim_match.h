#pragma once
// One match of the simulation as the game plays it: the real match scene and its components, the computer on
// one side and the autopilot on the other (PlayWholeMatch), a recorder following every delivery. The match
// keeps its progress in a store of its own in the plan's scratch directory, emptied after, so a player's
// progress is never touched and no match sees what another stored. The game's log lines are kept back and only the last one is
// told when the match fails.
#include <optional>
#include <string>

#include "app/sim_runner.h"
#include "game/autoplay/match_record.h"

struct GameData;

namespace app {

// Game seconds a match of `overs` may take before it counts as stuck: far more than a match needs.
double SimMatchTimeLimit(int overs);

std::optional<MatchRecord> PlaySimMatch(const GameData& data, const SimMatchPlan& plan, std::string& error);

}  // namespace app
