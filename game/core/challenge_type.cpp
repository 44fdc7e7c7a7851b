/*
 * Converts challenge goals to and from their names, with one table serving both directions.
 */
#include "game/core/challenge_type.h"

#include "game/core/enum_names.h"

namespace {
// Listed in the order of the enumerator values 0 to 5, which a new goal must keep.
constexpr std::array<const char*, 6> kGoals{"ScoreRuns", "HitBoundaries", "HitSixes",
                                            "HitFours",  "TakeWickets",   "RestrictRuns"};
}  // namespace

const char* EnumName(challengeType value) { return EnumNameIn(kGoals, value); }
bool ParseEnum(std::string_view text, challengeType& out) { return ParseEnumIn(kGoals, text, out); }
