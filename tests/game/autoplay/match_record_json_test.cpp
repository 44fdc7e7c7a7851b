// The simulation's JSON line: the fields the log promises, in their order, and a strict reading back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/autoplay/match_record_json.h"

namespace {

// One of everything, every value told apart from its neighbours.
MatchRecord Small() {
  MatchRecord m;
  m.mode = 1;
  m.overs = 3;
  // The largest 64-bit unsigned value. A reader or writer that passed the seed through a double or
  // a signed integer would change it, and both the exact line and the round trip would fail.
  m.seed = 18446744073709551615u;
  m.winner = 7;
  m.margin = "4 Wickets";
  // Set although the line leaves it out, so the exact comparison with kSmallLine fails if a writer
  // ever starts to print it. batting_name below serves the same purpose.
  m.winner_name = "not written";
  InningsRecord in;
  in.batting = 7;
  in.bowling = 2;
  in.total = 35;
  in.wickets = 6;
  in.extras = 2;
  in.legal_balls = 18;
  in.batting_name = "not written either";
  in.batting_rows = {{"Zoë Ash", 12, 9, 1, 1, "LBW", "Ray Oka"}};
  in.bowling_rows = {{"Ray Oka", 13, 21, 4}};
  BallRecord b;
  b.over = 2;
  b.bowler = 0;
  b.striker = 5;
  b.runs = 6;
  b.extras = 1;
  b.legal = false;
  b.wide = false;
  b.no_ball = true;
  b.boundary = 6;
  b.dismissal = "";
  b.timed_out = true;
  b.speed = 131;
  in.balls = {b};
  m.innings = {in};
  return m;
}

// Adjacent literals join into one string with no line break, so the split follows the nesting
// only.
constexpr const char* kSmallLine =
    R"({"mode":1,"overs":3,"seed":18446744073709551615,"winner":7,"margin":"4 Wickets","innings":[)"
    R"({"batting":7,"bowling":2,"total":35,"wickets":6,"extras":2,"legal_balls":18,)"
    R"("batting_rows":[{"name":"Zoë Ash","runs":12,"balls":9,"fours":1,"sixes":1,"status":"LBW","bowler":"Ray Oka"}],)"
    R"("bowling_rows":[{"name":"Ray Oka","balls":13,"runs":21,"wickets":4}],)"
    R"("balls":[{"over":2,"bowler":0,"striker":5,"runs":6,"extras":1,"legal":false,"wide":false,"no_ball":true,)"
    R"("boundary":6,"dismissal":"","timed_out":true,"speed":131}]}]})";

TEST(MatchRecordJson, OneLineWithTheLoggedFieldsInOrder) {
  EXPECT_EQ(ToJsonLine(Small()), kSmallLine);
}

TEST(MatchRecordJson, ReadsBackWhatItWrote) {
  MatchRecord read;
  std::string error;
  // The reader is fed by the writer here, so this proves only that the two agree; the comparison
  // with kSmallLine pins the actual format.
  ASSERT_TRUE(FromJsonLine(ToJsonLine(Small()), read, error)) << error;
  MatchRecord expected = Small();
  expected.winner_name.clear();  // the cards' names are not part of the line
  expected.innings[0].batting_name.clear();
  EXPECT_EQ(read, expected);
}

TEST(MatchRecordJson, RefusesALineItDidNotWrite) {
  // Swaps the first occurrence only, so each search text must be unique enough: "runs":6, skips
  // the batting row's 12 and the bowling row's 21 and lands in the ball. A text that is not found
  // is reported as a failure.
  const auto replaced = [](const std::string& from, const std::string& to) {
    std::string line = kSmallLine;
    const std::size_t at = line.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) line.replace(at, from.size(), to);
    return line;
  };
  // Each row breaks one thing and names the full path the error must carry. 4294967296 is 2^32,
  // one more than 32 unsigned bits hold, and the cut at 40 characters ends inside the seed's
  // digits, leaving the object unclosed.
  const struct {
    std::string line;
    const char* says;
  } cases[] = {
      {replaced(R"("runs":6,)", ""), R"(field "innings[0].balls[0].runs" is missing)"},
      {replaced(R"("legal":false)", R"("legal":0)"), R"(field "innings[0].balls[0].legal" is not true or false)"},
      {replaced(R"("speed":131)", R"("speed":131.5)"), R"(field "innings[0].balls[0].speed" is not a whole number)"},
      {replaced(R"("total":35)", R"("total":4294967296)"), R"(field "innings[0].total" is too large)"},
      {replaced(R"("seed":18446744073709551615)", R"("seed":-1)"), R"(field "seed" is not a whole number of at least 0)"},
      {replaced(R"("status":"LBW")", R"("status":null)"), R"(field "innings[0].batting_rows[0].status" is not a string)"},
      {replaced(R"("wickets":4})", R"("wickets":4,"economy":9})"),
       R"(field "innings[0].bowling_rows[0].economy" is not a field of the record)"},
      {R"({"mode":1,"overs":3,"seed":1,"winner":7,"margin":"","innings":5})", R"(field "innings" is not a list)"},
      {"[1,2]", "the record is not an object"},
      {std::string(kSmallLine).substr(0, 40), "not JSON"},
  };
  for (const auto& c : cases) {
    // Starts filled, so a refused line that still cleared or reset something shows up:
    // winner_name, for one, is not in the line and could not be restored from it.
    MatchRecord out = Small();
    std::string error;
    EXPECT_FALSE(FromJsonLine(c.line, out, error)) << c.line;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(out, Small()) << "untouched on error";
  }
}

}  // namespace
