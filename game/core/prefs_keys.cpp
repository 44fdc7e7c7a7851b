/*
 * Builds the composed store keys by appending decimal numbers or a tag to a fixed prefix. Builders
 * that take a number go through Compose, so the spelling of a stored key depends on it: changing
 * its format would leave saved values unreachable under their old keys.
 */
#include "game/core/prefs_keys.h"

namespace PrefsKeys {

namespace {

std::string Compose(std::string_view prefix, int a) {
  std::string key(prefix);
  key += std::to_string(a);
  return key;
}

// The first number goes in before the second: "PlayersName" with 2 and 7 gives "PlayersName27".
std::string Compose(std::string_view prefix, int a, int b) {
  std::string key = Compose(prefix, a);
  key += std::to_string(b);
  return key;
}

}  // namespace

std::string firstTimeName(int team) { return Compose("firstTimeName", team); }
std::string PlayersName(int team, int player) { return Compose("PlayersName", team, player); }
std::string firstTimeCaptain(int team) { return Compose("firstTimeCaptain", team); }
std::string TeamCaptain(int team) { return Compose("TeamCaptain", team); }
std::string TeamXI(int team, int slot) { return Compose("TeamXI", team, slot); }

std::string GroupsId(int index) { return Compose("GroupsId", index); }
std::string T1_(int match) { return Compose("T1_", match); }
std::string T2_(int match) { return Compose("T2_", match); }
std::string TournamentResult_(int match) { return Compose("TournamentResult_", match); }

std::string ShopItem(std::string_view category_tag, int index) { return Compose(category_tag, index); }
std::string Selected(std::string_view category_tag) {
  std::string key("Selected");
  key += category_tag;
  return key;
}

}  // namespace PrefsKeys
