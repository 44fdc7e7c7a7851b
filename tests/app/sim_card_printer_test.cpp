/*
 * Prints a hand-made match record and compares the text with the expected cards, first whole and
 * then only the lines that change with mode, overs and margin. The record is built so that nearly
 * every row exercises a different printing rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/card_printer.h"

namespace {

MatchRecord Match() {
  InningsRecord in;
  in.batting_name = "Kestrel Isles";
  in.bowling_name = "Harbor United";
  // The figures agree with each other: 31 + 20 + 3 from the bat and 3 extras make 57, and the
  // bowlers' runs, 40 + 2 + 15, make 57 too.
  in.total = 57;
  in.wickets = 2;
  in.extras = 3;
  // Printed as overs and balls: 22 is 3 full overs and 4 balls, so 3.4.
  in.legal_balls = 22;
  // The two rows with an empty how-out text are the ones gathered under "Did not bat".
  in.batting_rows = {
      {"Ada Quill", 31, 14, 3, 2, "C", "Bo Reyes"},
      {"Cy Marr", 20, 9, 1, 1, "NOT OUT", ""},
      {"Dee Fenn", 3, 2, 0, 0, "Run out", "Bo Reyes"},
      {"Eli Stone", 0, 0, 0, 0, "", ""},
      {"Fay Lund", 0, 0, 0, 0, "", ""},
  };
  // A bowler with neither balls nor runs is left off the card, while one with 0 balls and 2 runs
  // conceded stays on it.
  in.bowling_rows = {{"Bo Reyes", 16, 40, 1}, {"Gus Hale", 0, 0, 0}, {"Ivo Park", 0, 2, 0}, {"Jo Tam", 6, 15, 0}};
  MatchRecord m;
  m.seed = 41;
  m.mode = 0;
  m.overs = 4;
  m.innings = {in};
  m.winner_name = "Kestrel Isles";
  m.margin = "12 Runs";
  return m;
}

TEST(SimCards, EachInningsAsTheCardsHoldIt) {
  // The match index counts from 0, so 2 of 5 is headed "match 3 of 5".
  const std::string text = app::PrintMatch(Match(), 2, 5);
  const char* expected =
      "=== match 3 of 5: seed 41, quick play, 4 overs ===\n"
      "\n"
      "Innings 1: Kestrel Isles batting, Harbor United bowling\n"
      "  Batsman   How out              R    B  4s  6s\n"
      "  Ada Quill C  Bo Reyes         31   14   3   2\n"
      "  Cy Marr   NOT OUT             20    9   1   1\n"
      "  Dee Fenn  Run out  Bo Reyes    3    2   0   0\n"
      "  Did not bat: Eli Stone, Fay Lund\n"
      "  Extras 3\n"
      "  Total 57-2 (3.4 overs)\n"
      "\n"
      "  Bowler       O    R   W\n"
      "  Bo Reyes   2.4   40   1\n"
      "  Ivo Park   0.0    2   0\n"
      "  Jo Tam     1.0   15   0\n"
      "\n"
      "Result: Kestrel Isles won by 12 Runs\n"
      "\n";
  EXPECT_EQ(text, expected);
}

TEST(SimCards, AResultWithoutAMarginNamesTheWinnerAlone) {
  MatchRecord m = Match();
  m.margin = "";
  m.mode = 2;
  m.overs = 1;
  const std::string text = app::PrintMatch(m, 0, 1);
  // One over is written in the singular. Both searches include the line's ending, so a stray " by
  // " after the winner would fail the test.
  EXPECT_NE(text.find("=== match 1 of 1: seed 41, beat your best, 1 over ===\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nResult: Kestrel Isles won\n"), std::string::npos) << text;
}

}  // namespace
