#pragma once
// Enumerations of a player record. The values are part of the stored and authored data, so they never move.
// Names are the enumerators' own spellings: the screens print them as they are ("RF", "Right" + " Batsman").
#include <cstdint>
#include <string_view>

enum class playerRole : std::int32_t { Batsman = 0, Bowler = 1, AllRounder = 2, WicketKeeper = 3 };
enum class SkinType : std::int32_t { VeryFair = 0, Fair = 1, LightBrown = 2, Brown = 3, DarkBrown = 4 };
enum class BatsmanType : std::int32_t { Left = 0, Right = 1 };
enum class BowlerType : std::int32_t { RF = 0, RMF = 1, LF = 2, LMF = 3, LOS = 4, ROS = 5, LLS = 6, RLS = 7 };

// Empty for a value outside the enumeration (a corrupt stored value prints nothing rather than garbage).
const char* EnumName(playerRole value);
const char* EnumName(SkinType value);
const char* EnumName(BatsmanType value);
const char* EnumName(BowlerType value);

// Exact, case-sensitive names; false leaves out untouched.
bool ParseEnum(std::string_view text, playerRole& out);
bool ParseEnum(std::string_view text, SkinType& out);
bool ParseEnum(std::string_view text, BatsmanType& out);
bool ParseEnum(std::string_view text, BowlerType& out);

// Only bowlers and all-rounders are given overs.
inline bool CanBowl(playerRole role) { return role == playerRole::Bowler || role == playerRole::AllRounder; }
// Pace bowlers are the ones the speed meter and the swing apply to in full; spinners bowl slower.
inline bool IsPace(BowlerType type) {
  return type == BowlerType::RF || type == BowlerType::RMF || type == BowlerType::LF || type == BowlerType::LMF;
}
