#pragma once
// The goal of a challenge. It lives with the app state because the match reads the goal being played from
// there; the challenge list in the menus uses the same type.
#include <cstdint>
#include <string_view>

enum class challengeType : std::int32_t {
  ScoreRuns = 0,
  HitBoundaries = 1,
  HitSixes = 2,
  HitFours = 3,
  TakeWickets = 4,
  RestrictRuns = 5,
};

// The enumerator's own name ("ScoreRuns"); empty for a value outside the enumeration.
const char* EnumName(challengeType value);
bool ParseEnum(std::string_view text, challengeType& out);
