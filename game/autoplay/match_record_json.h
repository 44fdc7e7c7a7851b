#pragma once
// A match record as one line of JSON, the simulation's ball-by-ball log:
//
//   {"mode", "overs", "seed", "winner" (team id), "margin" (the result text),
//    "innings": [{"batting", "bowling" (team ids), "total", "wickets", "extras", "legal_balls",
//                 "batting_rows": [{"name", "runs", "balls", "fours", "sixes", "status", "bowler"}],
//                 "bowling_rows": [{"name", "balls", "runs", "wickets"}],
//                 "balls": [{"over", "bowler", "striker", "runs", "extras", "legal", "wide", "no_ball",
//                            "boundary", "dismissal", "timed_out", "speed"}]}]}
//
// Keys in that order; the team names of the printed cards are not part of it. A ball's bowler and striker are
// indexes into its innings' bowling_rows and batting_rows.
#include <string>

#include <nlohmann/json.hpp>

#include "game/autoplay/match_record.h"

nlohmann::ordered_json ToJson(const MatchRecord& record);
// The record on one line, without the line's end.
std::string ToJsonLine(const MatchRecord& record);

// Reads a line ToJsonLine wrote. A missing field, one of the wrong type or one not listed above is refused: false,
// with error naming the field and where it is ("innings[1].balls[17].runs"); out is untouched then.
bool FromJsonLine(const std::string& line, MatchRecord& out, std::string& error);
