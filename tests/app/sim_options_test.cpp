/*
 * Checks how the simulation's command line becomes options, working only on the returned value and
 * the error text, so no match is played. A good line is compared field by field with the options
 * it should give; a bad one must give no options and a one-line error that names the fault. The
 * help text is searched for the option names and for some JSON field names, which ties it to what
 * the parser accepts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/sim_options.h"

namespace {

TEST(SimOptions, DefaultsAndValues) {
  std::string error;
  auto o = app::ParseSimOptions({}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->matches, 1);
  EXPECT_EQ(o->overs, 20);
  EXPECT_EQ(o->mode, 0);
  EXPECT_EQ(o->seed, 1u);
  EXPECT_EQ(o->jobs, 1);
  EXPECT_EQ(o->json, "");
  EXPECT_FALSE(o->summary);

  o = app::ParseSimOptions({"--matches", "200", "--overs", "50", "--mode", "4", "--seed", "18446744073709551416",
                            "--jobs", "8", "--json", "out.jsonl", "--summary"},
                           error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->matches, 200);
  EXPECT_EQ(o->overs, 50);
  EXPECT_EQ(o->mode, 4);
  // 200 matches take seeds 18446744073709551416 to 18446744073709551615, the largest 64-bit value,
  // so this is the highest first seed that leaves room for all of them.
  EXPECT_EQ(o->seed, 18446744073709551416u) << "the last match still has a seed of its own";
  EXPECT_EQ(o->jobs, 8);
  EXPECT_EQ(o->json, "out.jsonl");
  EXPECT_TRUE(o->summary);

  // A mode is played as the game gives it unless the overs are given.
  o = app::ParseSimOptions({"--mode", "2"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->overs, 5);
  // The overs come before the mode on purpose: if reading the mode simply overwrote the overs,
  // this would give 5 instead of 12.
  o = app::ParseSimOptions({"--overs", "12", "--mode", "2"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->overs, 12);
}

// Limits are tried just outside the accepted range, such as 0 and 51 overs. The last valid seed is
// refused only together with two matches, since the second would need a seed past 64 bits.
TEST(SimOptions, BadCommandLinesNameTheOption) {
  const struct {
    std::vector<std::string> args;
    // A part of the message, not the whole: rows with just an option name leave the rest of the
    // wording free.
    const char* says;
  } cases[] = {
      {{"--matches", "0"}, "--matches takes a count of matches of at least 1, not '0'"},
      {{"--matches", "-2"}, "--matches"},
      {{"--matches", "99999999999"}, "--matches"},
      {{"--overs", "0"}, "--overs takes 1 to 50 overs, not '0'"},
      {{"--overs", "51"}, "--overs takes 1 to 50 overs, not '51'"},
      {{"--overs", "20.5"}, "--overs"},
      {{"--mode", "3"}, "--mode 3 is training"},
      {{"--mode", "5"}, "--mode takes 0 quick play, 1 tournament, 2 beat your best or 4 challenge, not '5'"},
      {{"--mode", "-1"}, "--mode"},
      {{"--jobs", "0"}, "--jobs takes 1 to 256 processes, not '0'"},
      {{"--jobs", "257"}, "--jobs"},
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--seed", "18446744073709551615", "--matches", "2"}, "--seed 18446744073709551615 leaves no seed"},
      {{"--json", ""}, "--json takes a file name"},
      {{"--json"}, "--json needs a value"},
      {{"--overs"}, "--overs needs a value"},
      {{"--fly"}, "unknown option '--fly' (see velmora sim --help)"},
      {{"7"}, "unknown option '7'"},
      {{"--assets", ""}, "--assets takes the directory"},
      {{std::string(5000, 'x')}, "unknown option 'xxxxxxxx"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseSimOptions(c.args, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

TEST(SimOptions, HelpListsEveryOptionAndTheJsonFields) {
  const std::string help = app::SimHelpText();
  for (const char* says : {"--matches", "--overs", "--mode", "--seed", "--jobs", "--json", "--summary", "--assets",
                           "legal_balls", "batting_rows", "bowling_rows", "timed_out", "Exit status"}) {
    EXPECT_NE(help.find(says), std::string::npos) << says;
  }
}

}  // namespace
