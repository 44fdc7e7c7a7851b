/*
 * Turns a match record into one line of JSON and back. Writing fills an ordered document, so keys
 * come out in the order they are assigned. Reading parses the line and wraps each object in a
 * Fields, which checks the set of keys at once and each value's type as it is fetched. The first
 * mismatch throws a ReadError through the nested readers to FromJsonLine, which turns it into
 * false and a message. The caller's record is assigned only after the whole line has passed.
 */
#include "game/autoplay/match_record_json.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

namespace {

// A key written here must also be in ReadBall's list of known keys and be read there, or the
// reader refuses the line.
ordered_json BallJson(const BallRecord& b) {
  ordered_json j;
  j["over"] = b.over;
  j["bowler"] = b.bowler;
  j["striker"] = b.striker;
  j["runs"] = b.runs;
  j["extras"] = b.extras;
  j["legal"] = b.legal;
  j["wide"] = b.wide;
  j["no_ball"] = b.no_ball;
  j["boundary"] = b.boundary;
  j["dismissal"] = b.dismissal;
  j["timed_out"] = b.timed_out;
  j["speed"] = b.speed;
  return j;
}

ordered_json InningsJson(const InningsRecord& in) {
  ordered_json j;
  j["batting"] = in.batting;
  j["bowling"] = in.bowling;
  j["total"] = in.total;
  j["wickets"] = in.wickets;
  j["extras"] = in.extras;
  j["legal_balls"] = in.legal_balls;
  // ordered_json keeps an object's members in a vector, so adding a key can move the earlier ones.
  // The reference is therefore finished with before the next key goes into j; the two lists below
  // keep to the same order.
  ordered_json& batting = j["batting_rows"] = ordered_json::array();
  for (const BattingRow& r : in.batting_rows) {
    ordered_json row;
    row["name"] = r.name;
    row["runs"] = r.runs;
    row["balls"] = r.balls;
    row["fours"] = r.fours;
    row["sixes"] = r.sixes;
    row["status"] = r.status;
    row["bowler"] = r.bowler;
    batting.push_back(std::move(row));
  }
  ordered_json& bowling = j["bowling_rows"] = ordered_json::array();
  for (const BowlingRow& r : in.bowling_rows) {
    ordered_json row;
    row["name"] = r.name;
    row["balls"] = r.balls;
    row["runs"] = r.runs;
    row["wickets"] = r.wickets;
    bowling.push_back(std::move(row));
  }
  ordered_json& balls = j["balls"] = ordered_json::array();
  for (const BallRecord& b : in.balls) balls.push_back(BallJson(b));
  return j;
}

// ---- reading ----------------------------------------------------------------------------------------------

struct ReadError {
  // The finished message, thrown by Fail and caught in FromJsonLine. It does not derive from
  // std::exception, so a handler for that type would let it through.
  std::string text;
};

// One object of the line: every field must be there with its type, and nothing else.
class Fields {
 public:
  Fields(const json& object, std::string where, std::initializer_list<std::string_view> known)
      : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) Fail("", "is not an object");
    // Unknown keys are looked for before any field is fetched, so a line with both a stray key and
    // a missing one is reported for the stray key.
    for (const auto& [key, value] : object_.items()) {
      bool listed = false;
      for (std::string_view k : known) listed = listed || k == key;
      if (!listed) Fail(key, "is not a field of the record");
    }
  }

  int Int(std::string_view name) const {
    const json& v = Get(name);
    if (!v.is_number_integer()) Fail(name, "is not a whole number");
    // The parser stores a whole number without a minus sign as unsigned, so ordinary counts take
    // this branch and negative ones, such as a bowler of -1, the one below. The comparison is made
    // in 64 bits before narrowing: 2147483647 passes, 2147483648 is too large. A value written as
    // 4.0 is a float and was refused above.
    if (v.is_number_unsigned()) {
      if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail(name, "is too large");
      return static_cast<int>(v.get<std::uint64_t>());
    }
    const std::int64_t n = v.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) Fail(name, "is out of range");
    return static_cast<int>(n);
  }
  std::uint64_t Unsigned(std::string_view name) const {
    const json& v = Get(name);
    // A negative number is stored as signed and fails here. The full 64 bits are kept, since a
    // seed may not fit an int.
    if (!v.is_number_unsigned()) Fail(name, "is not a whole number of at least 0");
    return v.get<std::uint64_t>();
  }
  bool Bool(std::string_view name) const {
    const json& v = Get(name);
    if (!v.is_boolean()) Fail(name, "is not true or false");
    return v.get<bool>();
  }
  std::string String(std::string_view name) const {
    const json& v = Get(name);
    if (!v.is_string()) Fail(name, "is not a string");
    return v.get<std::string>();
  }
  const json& Array(std::string_view name) const {
    const json& v = Get(name);
    if (!v.is_array()) Fail(name, "is not a list");
    return v;
  }
  std::string Where(std::string_view name, std::size_t i) const {
    return Path(name) + "[" + std::to_string(i) + "]";
  }

 private:
  const json& Get(std::string_view name) const {
    const auto it = object_.find(name);
    // find is used because operator[] on a const object requires the key to exist. Fail does not
    // return, so the iterator is dereferenced only when it points at a member.
    if (it == object_.end()) Fail(name, "is missing");
    return *it;
  }
  std::string Path(std::string_view name) const {
    // At the root the path is the bare name, and with an empty name it is the object's own place.
    // Otherwise the two are joined: "innings[0]" and "total" give "innings[0].total".
    if (where_.empty()) return std::string(name);
    return name.empty() ? where_ : where_ + "." + std::string(name);
  }
  [[noreturn]] void Fail(std::string_view name, const std::string& problem) const {
    // An empty path means the root object itself, giving "the record is not an object"; a named
    // one gives, say, field "seed" is missing.
    const std::string path = Path(name);
    throw ReadError{(path.empty() ? std::string("the record") : "field \"" + path + "\"") + " " + problem};
  }

  // Not owned: the parsed document must outlive this reader, as j in FromJsonLine does.
  const json& object_;
  std::string where_;
};

BallRecord ReadBall(const json& j, const std::string& where) {
  const Fields f(j, where,
                 {"over", "bowler", "striker", "runs", "extras", "legal", "wide", "no_ball", "boundary", "dismissal",
                  "timed_out", "speed"});
  BallRecord b;
  b.over = f.Int("over");
  b.bowler = f.Int("bowler");
  b.striker = f.Int("striker");
  b.runs = f.Int("runs");
  b.extras = f.Int("extras");
  b.legal = f.Bool("legal");
  b.wide = f.Bool("wide");
  b.no_ball = f.Bool("no_ball");
  b.boundary = f.Int("boundary");
  b.dismissal = f.String("dismissal");
  b.timed_out = f.Bool("timed_out");
  b.speed = f.Int("speed");
  return b;
}

InningsRecord ReadInningsJson(const json& j, const std::string& where) {
  const Fields f(j, where,
                 {"batting", "bowling", "total", "wickets", "extras", "legal_balls", "batting_rows", "bowling_rows",
                  "balls"});
  InningsRecord in;
  in.batting = f.Int("batting");
  in.bowling = f.Int("bowling");
  in.total = f.Int("total");
  in.wickets = f.Int("wickets");
  in.extras = f.Int("extras");
  in.legal_balls = f.Int("legal_balls");
  const json& batting = f.Array("batting_rows");
  for (std::size_t i = 0; i < batting.size(); ++i) {
    const Fields r(batting[i], f.Where("batting_rows", i), {"name", "runs", "balls", "fours", "sixes", "status", "bowler"});
    // The values fill the row by position, so they must follow the member order of BattingRow. A
    // braced list is evaluated left to right, so the first bad field in this order is the one
    // reported.
    in.batting_rows.push_back({r.String("name"), r.Int("runs"), r.Int("balls"), r.Int("fours"), r.Int("sixes"),
                               r.String("status"), r.String("bowler")});
  }
  const json& bowling = f.Array("bowling_rows");
  for (std::size_t i = 0; i < bowling.size(); ++i) {
    const Fields r(bowling[i], f.Where("bowling_rows", i), {"name", "balls", "runs", "wickets"});
    in.bowling_rows.push_back({r.String("name"), r.Int("balls"), r.Int("runs"), r.Int("wickets")});
  }
  const json& balls = f.Array("balls");
  for (std::size_t i = 0; i < balls.size(); ++i) in.balls.push_back(ReadBall(balls[i], f.Where("balls", i)));
  return in;
}

}  // namespace

ordered_json ToJson(const MatchRecord& record) {
  ordered_json j;
  j["mode"] = record.mode;
  j["overs"] = record.overs;
  j["seed"] = record.seed;
  j["winner"] = record.winner;
  j["margin"] = record.margin;
  ordered_json& innings = j["innings"] = ordered_json::array();
  for (const InningsRecord& in : record.innings) innings.push_back(InningsJson(in));
  return j;
}

// An indent of -1 puts everything on one line, and a line break inside a name is escaped by the
// dump, so one record cannot spread over two lines.
std::string ToJsonLine(const MatchRecord& record) {
  // Names come from the data files; a byte that is not UTF-8 is written as U+FFFD rather than refused.
  return ToJson(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool FromJsonLine(const std::string& line, MatchRecord& out, std::string& error) {
  json j;
  try {
    j = json::parse(line);
  } catch (const json::parse_error& e) {
    error = std::string("not JSON: ") + e.what();
    return false;
  }
  try {
    // The empty place marks the root, so errors name its fields without a prefix.
    const Fields f(j, "", {"mode", "overs", "seed", "winner", "margin", "innings"});
    MatchRecord record;
    record.mode = f.Int("mode");
    record.overs = f.Int("overs");
    record.seed = f.Unsigned("seed");
    record.winner = f.Int("winner");
    record.margin = f.String("margin");
    const json& innings = f.Array("innings");
    for (std::size_t i = 0; i < innings.size(); ++i) {
      record.innings.push_back(ReadInningsJson(innings[i], f.Where("innings", i)));
    }
    out = std::move(record);
    return true;
  } catch (const ReadError& e) {
    error = e.text;
    return false;
  }
}
