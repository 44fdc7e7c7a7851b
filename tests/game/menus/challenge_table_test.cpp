/*
 * Checks the challenge list the game ships and how loading copes with damaged copies of it. One
 * part loads the real JSON file and holds its entries to rules of difficulty and prize, then
 * applies one entry to the static app state. The other part parses the same file, lets a table row
 * introduce a fault, writes the result into a temporary directory and loads it over a table that
 * is already filled. The error text must name the file and the place of the fault, and the table
 * must keep its earlier entries.
 */
#include "game/menus/challenge_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/app_controller.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

const std::string kShipped = std::string(VELMORA_SOURCE_ASSETS) + "/" + ChallengeTable::kRelativePath;

TEST(ChallengeTable, ShippedChallengesGetHarderAndPayMoreWithTheirNumber) {
  const Challenges table = ChallengeTable::Load(kShipped);
  // An assertion, not an expectation: the loop dereferences Find(id) unchecked, and Find gives
  // null for an id outside the list.
  ASSERT_EQ(table._challengeStats.size(), 50u);

  std::set<challengeType> kinds;
  // A goal not met before reads as target 0 here, because operator[] inserts a zero. The prize
  // starts at -1 so that a first prize of 0 would still count as a rise.
  std::map<challengeType, int> last_target;
  int last_overs = 0, last_prize = -1;
  for (int id = 0; id < Challenges::kCount; ++id) {
    const challengeStats& c = *table.Find(id);
    SCOPED_TRACE("challenge id " + std::to_string(id));
    kinds.insert(c._myChallenge);
    // Overs may stay level from one id to the next, but the prize must strictly rise. Targets are
    // compared within one goal, since 20 runs and 3 wickets have no common scale.
    EXPECT_GE(c.overs, last_overs);
    EXPECT_GT(c._prize, last_prize);
    EXPECT_GE(c._target, last_target[c._myChallenge]) << EnumName(c._myChallenge);
    last_overs = c.overs;
    last_prize = c._prize;
    last_target[c._myChallenge] = c._target;
    EXPECT_LE(c.overs, 10);
    // The limits grow with the overs, except for wickets. At 5 overs RestrictRuns must lie in
    // 30..60, ScoreRuns may reach 65, HitSixes 5, and the default branch (boundaries and fours)
    // 10.
    switch (c._myChallenge) {
      case challengeType::TakeWickets: EXPECT_LE(c._target, 8); break;
      // Below 6 an over the bowler has to bowl dot balls all day; above 12 there is nothing to defend.
      case challengeType::RestrictRuns: EXPECT_GE(c._target, 6 * c.overs); EXPECT_LE(c._target, 12 * c.overs); break;
      case challengeType::ScoreRuns: EXPECT_LE(c._target, 13 * c.overs); break;
      case challengeType::HitSixes: EXPECT_LE(c._target, c.overs); break;
      default: EXPECT_LE(c._target, 2 * c.overs); break;
    }
  }
  EXPECT_EQ(kinds.size(), 6u) << "every goal appears";
  EXPECT_EQ(table.Find(0)->_target, 20);
  // The first id past the end and the one before the start: both must give null.
  EXPECT_EQ(table.Find(50), nullptr);
  EXPECT_EQ(table.Find(-1), nullptr);
}

TEST(ChallengeTable, ApplyingAChallengeCopiesItIntoTheAppState) {
  // The app state is static and outlives a test, so it is reset on entry and again on exit.
  AppController::ResetForTesting();
  const Challenges table = ChallengeTable::Load(kShipped);
  ASSERT_TRUE(table.ApplyToAppState(37));
  // The expected values come from the table itself, so retuning challenge 37 in the JSON does not
  // break this test.
  const challengeStats& c = *table.Find(37);
  EXPECT_EQ(AppController::challenge, 37);
  EXPECT_EQ(AppController::_thisChallenge, c._myChallenge);
  EXPECT_EQ(AppController::challengeTarget, c._target);
  EXPECT_EQ(AppController::matchPrize, c._prize);
  EXPECT_EQ(AppController::overs, c.overs);

  EXPECT_FALSE(table.ApplyToAppState(50));
  EXPECT_EQ(AppController::challenge, 37) << "an unknown id writes nothing";
  AppController::ResetForTesting();
}

// One fault: breakIt alters the parsed document, and each string in mentions must occur in the
// error. The text in what becomes part of the test name, so it must be unique and hold just
// letters, digits and underscores.
struct BrokenCase {
  const char* what;
  std::function<void(json&)> breakIt;
  std::vector<std::string> mentions;
  std::string raw = {};  // written in place of a value set to kRaw
};

// A value a test writes as text, for what a JSON tree cannot hold: a key twice, a number as written.
const char* const kRaw = "@raw@";
// Searches for the placeholder with its quotes, because dump() writes it as a JSON string, and
// replaces the quotes too. So "overs": "@raw@" with the raw text 2, "overs": 20 becomes a key
// given twice. Text without the placeholder comes back unchanged.
std::string WithRaw(std::string text, const std::string& raw) {
  const std::string placeholder = "\"" + std::string(kRaw) + "\"";
  if (const std::size_t at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), raw);
  return text;
}

class BrokenChallenges : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenChallenges, NamesFileEntryAndFieldAndKeepsTheOldList) {
  const BrokenCase& c = GetParam();
  std::ifstream in(kShipped);
  json doc = json::parse(in);
  c.breakIt(doc);
  const TempDir dir;
  const std::string path = (dir.path() / "challenges.json").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before TryLoad opens it.
  std::ofstream(path) << WithRaw(doc.dump(2), c.raw);

  Challenges table;
  // Fills the table first, so the size check at the end can tell a kept list from one that was
  // cleared or half replaced.
  ASSERT_EQ(ChallengeTable::TryLoad(kShipped, table), "");
  const std::string error = ChallengeTable::TryLoad(path, table);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' in: " << error;
  EXPECT_LT(error.size(), path.size() + 300) << "values are quoted cut to a readable length";
  EXPECT_EQ(table._challengeStats.size(), 50u);
}

// Returns a reference into the document, so changes through it reach the file that is written. The
// index counts from 0: entry 12 is the one titled "Challenge 13".
json& Entry(json& d, int i) { return d["challenges"][static_cast<std::size_t>(i)]; }

// The raw numbers are chosen for what narrowing would do to them. 4294967297 is 2^32 + 1 and would
// become 1 in 32 bits, a valid number of overs; 18446744073709551615 is 2^64 - 1 and would become
// -1 as a signed 64-bit value. The range check must therefore see the number as written.
const BrokenCase kBroken[] = {
    {"forty_nine", [](json& d) { d["challenges"].erase(49); }, {"\"challenges\"", "49 entries, expected exactly 50"}},
    {"fifty_one", [](json& d) { d["challenges"].push_back(Entry(d, 0)); }, {"51 entries"}},
    {"bad_kind", [](json& d) { Entry(d, 12)["_myChallenge"] = "CatchBalls"; },
     {"entry 12", "Challenge 13", "\"_myChallenge\"", "CatchBalls"}},
    {"kind_as_number", [](json& d) { Entry(d, 12)["_myChallenge"] = 2; }, {"entry 12", "\"_myChallenge\"", "text"}},
    {"missing_target", [](json& d) { Entry(d, 30).erase("_target"); }, {"entry 30", "\"_target\"", "missing"}},
    {"text_overs", [](json& d) { Entry(d, 3)["overs"] = "5"; }, {"entry 3", "\"overs\"", "whole number"}},
    {"fractional_prize", [](json& d) { Entry(d, 3)["_prize"] = 10.5; }, {"entry 3", "\"_prize\""}},
    {"zero_target", [](json& d) { Entry(d, 7)["_target"] = 0; }, {"entry 7", "\"_target\"", "0 is outside"}},
    {"negative_overs", [](json& d) { Entry(d, 44)["overs"] = -2; }, {"entry 44", "\"overs\"", "-2 is outside"}},
    {"eleven_wickets",
     [](json& d) {
       // The goal is set along with the target because the 1..10 limit belongs to wickets.
       Entry(d, 3)["_myChallenge"] = "TakeWickets";
       Entry(d, 3)["_target"] = 11;
     },
     {"entry 3", "\"_target\"", "11 is outside 1..10"}},
    {"id_out_of_place", [](json& d) { Entry(d, 20)["id"] = 21; }, {"entry 20", "\"id\""}},
    {"not_a_list", [](json& d) { d["challenges"] = json::object(); }, {"\"challenges\"", "list"}},
    // Data the parser alone would accept while its meaning changes, or that would bring the game down.
    {"overs_past_32_bits", [](json& d) { Entry(d, 3)["overs"] = kRaw; },
     {"entry 3", "\"overs\"", "4294967297 is outside 1..50"}, "4294967297"},
    {"prize_past_64_bits_signed", [](json& d) { Entry(d, 3)["_prize"] = kRaw; },
     {"entry 3", "\"_prize\"", "18446744073709551615 is outside"}, "18446744073709551615"},
    {"target_past_a_float", [](json& d) { Entry(d, 3)["_target"] = kRaw; },
     {"entry 3", "\"_target\"", "whole number", "1e+300"}, "1e300"},
    {"overs_twice", [](json& d) { Entry(d, 3)["overs"] = kRaw; }, {"\"challenges[3].overs\"", "given twice"},
     R"(2, "overs": 20)"},
    {"deep_target", [](json& d) { Entry(d, 3)["_target"] = kRaw; }, {"\"challenges[3]._target", "deeper than"},
     std::string(100000, '[')},
    {"megabyte_kind", [](json& d) { Entry(d, 3)["_myChallenge"] = std::string(1 << 20, 'H'); },
     {"entry 3", "\"_myChallenge\"", "unknown challenge goal \"HHHH"}},
    {"misspelt_field", [](json& d) { Entry(d, 3)["_prise"] = 10; }, {"entry 3", "\"_prise\"", "unknown field"}},
};

INSTANTIATE_TEST_SUITE_P(Faults, BrokenChallenges, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ChallengeTable, MissingFileAndBrokenJsonAreNamedErrors) {
  Challenges table;
  const TempDir dir;
  const std::string missing = (dir.path() / "no_such_challenges.json").string();
  EXPECT_NE(ChallengeTable::TryLoad(missing, table).find(missing + ": cannot open"), std::string::npos);
  const std::string broken = (dir.path() / "challenges_truncated.json").string();
  // The text stops inside the first entry, so the file opens but cannot be parsed.
  std::ofstream(broken) << R"({"challenges": [{"id": 0,)";
  EXPECT_NE(ChallengeTable::TryLoad(broken, table).find(broken + ": not valid JSON"), std::string::npos);
  EXPECT_TRUE(table._challengeStats.empty());
}

}  // namespace
