/*
 * Binds each player enumeration to its own name table, with one overload per type, so callers such
 * as JsonFields::Enum pick the table by the type of the value alone.
 */
#include "game/core/player_enums.h"

#include "game/core/enum_names.h"

namespace {
// Position is the value: "AllRounder" stands third because its value is 2. A new enumerator needs
// its name at the same index and a larger array size.
constexpr std::array<const char*, 4> kRoles{"Batsman", "Bowler", "AllRounder", "WicketKeeper"};
constexpr std::array<const char*, 5> kSkins{"VeryFair", "Fair", "LightBrown", "Brown", "DarkBrown"};
constexpr std::array<const char*, 2> kHands{"Left", "Right"};
constexpr std::array<const char*, 8> kBowlers{"RF", "RMF", "LF", "LMF", "LOS", "ROS", "LLS", "RLS"};
}  // namespace

const char* EnumName(playerRole value) { return EnumNameIn(kRoles, value); }
const char* EnumName(SkinType value) { return EnumNameIn(kSkins, value); }
const char* EnumName(BatsmanType value) { return EnumNameIn(kHands, value); }
const char* EnumName(BowlerType value) { return EnumNameIn(kBowlers, value); }

bool ParseEnum(std::string_view text, playerRole& out) { return ParseEnumIn(kRoles, text, out); }
bool ParseEnum(std::string_view text, SkinType& out) { return ParseEnumIn(kSkins, text, out); }
bool ParseEnum(std::string_view text, BatsmanType& out) { return ParseEnumIn(kHands, text, out); }
bool ParseEnum(std::string_view text, BowlerType& out) { return ParseEnumIn(kBowlers, text, out); }
