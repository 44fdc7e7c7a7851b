/*
 * Compares the full text of composed preference keys with literals, because a value saved under
 * one spelling is not found under another.
 */
#include "game/core/prefs_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PrefsKeys, ComposedKeysAppendDecimalNumbersWithoutSeparatorOrLeadingZeros) {
  struct Case {
    std::string built, expected;
  };
  // With no separator, two-number keys stay distinct while the first number has one digit:
  // TeamXI(3, 10) and TeamXI(31, 0) would both be "TeamXI310".
  const std::vector<Case> cases = {
      {PrefsKeys::TeamXI(3, 10), "TeamXI310"},
      {PrefsKeys::TeamXI(0, 0), "TeamXI00"},
      {PrefsKeys::PlayersName(2, 14), "PlayersName214"},
      {PrefsKeys::firstTimeName(7), "firstTimeName7"},
      {PrefsKeys::firstTimeCaptain(0), "firstTimeCaptain0"},
      {PrefsKeys::TeamCaptain(9), "TeamCaptain9"},
      {PrefsKeys::GroupsId(12), "GroupsId12"},
      {PrefsKeys::T1_(3), "T1_3"},
      {PrefsKeys::T2_(5), "T2_5"},
      {PrefsKeys::TournamentResult_(0), "TournamentResult_0"},
      {PrefsKeys::ShopItem(PrefsKeys::ShopBat, 2), "bat2"},
      {PrefsKeys::ShopItem(PrefsKeys::ShopUmpires, 11), "umpires11"},
      {PrefsKeys::Selected(PrefsKeys::ShopWickets), "Selectedwickets"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

}  // namespace
