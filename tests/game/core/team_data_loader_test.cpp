/*
 * Checks that the shipped team file loads as legal sides, then damages copies of it and checks the
 * error for each. A case edits the parsed JSON, WithRaw may swap in text that a JSON tree cannot
 * hold, and the result is written to a temporary file for the loader. TryLoadInto returns the
 * error as text, empty on success, and must leave the registry as it was when it fails; Load
 * throws DataError instead. The cases build on the shipped data, so changing that file can change
 * what they expect.
 */
#include "game/core/team_data_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/teams.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

const std::string kShipped = std::string(VELMORA_SOURCE_ASSETS) + "/" + TeamDataLoader::kRelativePath;

// Parses the file anew on each call, so every case damages a copy of its own.
json ShippedJson() {
  std::ifstream in(kShipped);
  return json::parse(in);
}

std::string WriteTemp(const TempDir& dir, const std::string& name, const std::string& text) {
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. The directory must outlive the use of the path.
  const std::string path = (dir.path() / name).string();
  std::ofstream(path) << text;
  return path;
}

// A value a test writes as text, for what a JSON tree cannot hold: a key twice, a number as written.
const char* const kRaw = "@raw@";
// The marker is dumped as a quoted string and replaced together with its quotes, so "strength":
// "@raw@" becomes "strength": 4294967297. Only the first marker is replaced, and text without one
// comes back unchanged.
std::string WithRaw(std::string text, const std::string& raw) {
  const std::string placeholder = "\"" + std::string(kRaw) + "\"";
  if (const std::size_t at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), raw);
  return text;
}

TEST(TeamData, ShippedTeamsLoadAsLegalSides) {
  const TeamData data = TeamDataLoader::Load(kShipped);
  ASSERT_EQ(data.teams.size(), 10u);
  ASSERT_EQ(data.body_colors.size(), 5u);

  // Filled across all the teams, so a name used by two teams, or by two players anywhere, is
  // caught when its insert reports that it was already there.
  std::set<std::string> team_names, player_names;
  std::set<int> strengths;
  for (std::size_t id = 0; id < data.teams.size(); ++id) {
    const Team& team = data.teams[id];
    SCOPED_TRACE(team._teamFullName);
    EXPECT_EQ(team.TeamID, static_cast<int>(id));
    EXPECT_TRUE(team_names.insert(team._teamFullName).second);
    EXPECT_NE(team._teamFullName, "Team");
    strengths.insert(team._Strength);
    EXPECT_GE(team._Strength, 60);
    EXPECT_LE(team._Strength, 92);
    // An assertion that stops the test, because the next line reads through teamUniform.
    ASSERT_TRUE(team._flag && team._logo && team.CaptainImg && team.teamUniform && team.teamKit);
    EXPECT_EQ(team.teamUniform->colors.front(), team._kitDesign.shirt);

    ASSERT_GE(team._squad.size(), 15u);
    for (std::size_t k = 0; k < team._squad.size(); ++k) {
      const PlayerStats& p = *team._squad[k];
      // A player's id is his place in the squad; the check of the eleven below uses it as an
      // index.
      EXPECT_EQ(p.playerId, static_cast<int>(k));
      EXPECT_EQ(p.TeamID, static_cast<int>(id));
      EXPECT_TRUE(player_names.insert(p._playerName).second) << p._playerName;
      EXPECT_TRUE(p._faceTexture && p._bodyTexture);
      EXPECT_GE(p.LeftSwing, 0);
      EXPECT_LE(p.RightSwing, 100);
      if (p._playerRole == playerRole::Bowler) {
        // The two ranges leave a gap: pace bowlers have 255 to 340 and the others stay below 240.
        // All-rounders are not held to either.
        if (IsPace(p._mBolwertype)) {
          EXPECT_GE(p.bowlingForce, 255) << p._playerName;
          EXPECT_LE(p.bowlingForce, 340) << p._playerName;
        } else {
          EXPECT_LT(p.bowlingForce, 240) << p._playerName;
        }
      }
    }

    std::set<int> ids;
    int keepers = 0, bowlers = 0, captains = 0, pace = 0, spin = 0;
    for (const PlayerRef& p : team._players) {
      ASSERT_NE(p, nullptr);
      // Compares the references and not the contents: the eleven must share the squad's own
      // players, not hold copies of them.
      EXPECT_EQ(p, team._squad[static_cast<std::size_t>(p->playerId)]) << "the eleven are squad members";
      ids.insert(p->playerId);
      keepers += p->_playerRole == playerRole::WicketKeeper;
      bowlers += CanBowl(p->_playerRole);
      captains += p->isCaptain;
      // Picks one of the two counters and increments it, so each player who can bowl counts as
      // either pace or spin.
      if (CanBowl(p->_playerRole)) (IsPace(p->_mBolwertype) ? pace : spin)++;
    }
    // A player picked twice would add his id only once and leave fewer than eleven.
    EXPECT_EQ(ids.size(), 11u);
    EXPECT_EQ(keepers, 1);
    EXPECT_GE(bowlers, 6);
    EXPECT_EQ(captains, 1);
    EXPECT_GE(pace, 2);
    EXPECT_GE(spin, 1);
  }
  EXPECT_GE(strengths.size(), 8u) << "strengths should tell the teams apart";
}

// One way to damage the shipped file. The name in what also becomes the test's name, and each text
// in mentions must occur in the error.
struct BrokenCase {
  const char* what;
  std::function<void(json&)> breakIt;
  std::vector<std::string> mentions;  // besides the file name
  std::string raw = {};               // written in place of a value set to kRaw
};

class BrokenTeamData : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTeamData, NamesFileTeamAndFieldAndLeavesTheRegistryAlone) {
  const BrokenCase& c = GetParam();
  json doc = ShippedJson();
  c.breakIt(doc);
  const TempDir dir;
  // The raw text goes in after the dump, so the loader sees it as written. The strength
  // 4294967297, for example, is 2 to the 32nd plus 1 and would pass as a legal 1 if it were cut to
  // 32 bits.
  const std::string path = WriteTemp(dir, "teams.json", WithRaw(doc.dump(2), c.raw));

  Teams registry;
  // The registry starts with good data, so that a failed load has something to spoil.
  ASSERT_EQ(TeamDataLoader::TryLoadInto(registry, kShipped), "");
  // A name changed only in memory: if the failed load replaced the teams, even with equal data
  // from the file, this name would be lost.
  registry._teams[0]._players[0]->_playerName = "Still Here";
  const auto colours = registry._bodycolor;

  const std::string error = TeamDataLoader::TryLoadInto(registry, path);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' in: " << error;
  // Matters for the cases with a megabyte of text in a field: the message may quote only the
  // beginning of it.
  EXPECT_LT(error.size(), path.size() + 300) << "values are quoted cut to a readable length";
  EXPECT_EQ(registry._teams.size(), 10u);
  EXPECT_EQ(registry._teams[0]._players[0]->_playerName, "Still Here");
  EXPECT_EQ(registry._bodycolor, colours);
  // The throwing entry point must refuse the same file.
  EXPECT_THROW(TeamDataLoader::Load(path), DataError);
}

// Returns a reference into the document, so assigning through it edits the file to be written.
// Messages identify this team by its index, 3, or its name, Solmara.
json& Team3(json& d) { return d["teams"][3]; }

// Slot holding the team's wicket-keeper, and a squad index of a substitute with the given role.
int KeeperSlot(const json& t) {
  // The eleven holds indices into the squad, so the role has to be looked up there.
  for (std::size_t s = 0; s < t["eleven"].size(); ++s) {
    if (t["squad"][t["eleven"][s]["player"].get<int>()]["role"] == "WicketKeeper") return static_cast<int>(s);
  }
  return -1;
}
// Collects the squad indices in the eleven, then returns the first one outside it whose role
// matches exactly. If there is none it returns -1, an index the loader rejects, so the case would
// not produce the error it expects.
int Substitute(const json& t, const std::string& role) {
  std::set<int> in;
  for (const auto& e : t["eleven"]) in.insert(e["player"].get<int>());
  for (std::size_t k = 0; k < t["squad"].size(); ++k) {
    if (!in.count(static_cast<int>(k)) && t["squad"][k]["role"] == role) return static_cast<int>(k);
  }
  return -1;
}

// Most cases break one rule and leave the others whole. A swapped player keeps his slot and its
// captain mark, so no_keeper still has eleven players and one captain. The squad has 16 players,
// which makes 16 the first index outside 0..15, and small_squad erases index 15 before 14 because
// the other order would leave no 15 to erase. two_keepers needs slot 0 to hold someone other than
// the keeper.
const BrokenCase kBroken[] = {
    {"missing_field", [](json& d) { Team3(d).erase("strength"); }, {"team 3", "Solmara", "\"strength\"", "missing"}},
    {"mistyped_field", [](json& d) { Team3(d)["strength"] = "high"; }, {"team 3", "\"strength\"", "whole number"}},
    {"missing_full_name", [](json& d) { Team3(d).erase("fullName"); }, {"team 3", "\"fullName\"", "missing"}},
    {"player_field", [](json& d) { Team3(d)["squad"][4].erase("bowlingForce"); },
     {"Solmara", "\"squad[4].bowlingForce\"", "missing"}},
    {"unknown_role", [](json& d) { Team3(d)["squad"][2]["role"] = "Bowlr"; }, {"Solmara", "squad[2].role", "Bowlr"}},
    {"swing_range", [](json& d) { Team3(d)["squad"][2]["LeftSwing"] = 140; }, {"Solmara", "squad[2].LeftSwing"}},
    {"squad_id", [](json& d) { Team3(d)["squad"][6]["id"] = 9; }, {"Solmara", "squad[6].id"}},
    {"index_out_of_range", [](json& d) { Team3(d)["eleven"][4]["player"] = 16; },
     {"Solmara", "eleven[4].player", "16 is outside 0..15"}},
    {"negative_index", [](json& d) { Team3(d)["eleven"][4]["player"] = -1; }, {"Solmara", "eleven[4].player"}},
    {"duplicate_in_eleven",
     [](json& d) { Team3(d)["eleven"][7]["player"] = Team3(d)["eleven"][2]["player"]; },
     {"Solmara", "eleven[7].player", "already in the eleven at slot 2"}},
    {"ten_in_eleven", [](json& d) { Team3(d)["eleven"].erase(10); }, {"Solmara", "\"eleven\"", "10 players"}},
    {"twelve_in_eleven",
     [](json& d) { Team3(d)["eleven"].push_back({{"player", Substitute(Team3(d), "Batsman")}}); },
     {"Solmara", "\"eleven\"", "12 players"}},
    {"no_keeper",
     [](json& d) { Team3(d)["eleven"][KeeperSlot(Team3(d))]["player"] = Substitute(Team3(d), "Batsman"); },
     {"Solmara", "\"eleven\"", "0 WicketKeepers"}},
    {"two_keepers",
     [](json& d) { Team3(d)["eleven"][0]["player"] = Substitute(Team3(d), "WicketKeeper"); },
     {"Solmara", "\"eleven\"", "2 WicketKeepers"}},
    {"five_bowlers",
     [](json& d) {
       // Replaces just the first Bowler and stops. The expected count of five relies on the team
       // having exactly six players who can bowl, all-rounders included.
       auto& t = Team3(d);
       for (auto& e : t["eleven"]) {
         if (t["squad"][e["player"].get<int>()]["role"] == "Bowler") {
           e["player"] = Substitute(t, "Batsman");
           break;
         }
       }
     },
     {"Solmara", "\"eleven\"", "5 Bowler or AllRounder"}},
    {"no_captain", [](json& d) { for (auto& e : Team3(d)["eleven"]) e.erase("captain"); },
     {"Solmara", "\"eleven\"", "0 captains"}},
    {"small_squad", [](json& d) { Team3(d)["squad"].erase(15); Team3(d)["squad"].erase(14); },
     {"Solmara", "\"squad\"", "14 players, expected at least 15"}},
    {"bad_team_colour", [](json& d) { Team3(d)["color"] = "#12345"; }, {"Solmara", "\"color\"", "#12345"}},
    {"bad_kit_colour", [](json& d) { Team3(d)["kit"]["pads"] = "white"; }, {"Solmara", "\"kit.pads\"", "white"}},
    {"bad_flag_colour", [](json& d) { Team3(d)["flag"]["stripes"][1] = "#GGGGGG"; },
     {"Solmara", "\"flag.stripes[1]\""}},
    {"unknown_emblem", [](json& d) { Team3(d)["flag"]["emblem"] = "dragon"; }, {"Solmara", "flag.emblem", "dragon"}},
    {"five_teams", [](json& d) { d["teams"].erase(5); d["teams"].erase(5); d["teams"].erase(5); d["teams"].erase(5);
                                 // Later teams move up after each erase, so erasing index 5 five
                                 // times removes teams 5 to 9 and leaves five.
                                 d["teams"].erase(5); }, {"\"teams\"", "5 teams, expected 6 to 10"}},
    {"eleven_teams", [](json& d) { d["teams"].push_back(d["teams"][0]); }, {"\"teams\"", "11 teams"}},
    {"four_skin_colours", [](json& d) { d["bodyColors"].erase(4); }, {"\"bodyColors\"", "4 colours"}},
    {"bad_skin_colour", [](json& d) { d["bodyColors"][2] = 7; }, {"\"bodyColors[2]\"", "bad colour"}},
    {"team_not_object", [](json& d) { d["teams"][3] = "Solmara"; }, {"team 3", "expected an object"}},
    // Data the parser alone would accept while its meaning changes, or that would bring the game down.
    {"strength_past_32_bits", [](json& d) { Team3(d)["strength"] = kRaw; },
     {"Solmara", "\"strength\"", "4294967297 is outside 0..100"}, "4294967297"},
    {"strength_past_64_bits_signed", [](json& d) { Team3(d)["strength"] = kRaw; },
     {"Solmara", "\"strength\"", "18446744073709551615 is outside 0..100"}, "18446744073709551615"},
    {"strength_past_64_bits", [](json& d) { Team3(d)["strength"] = kRaw; },
     {"\"teams[3].strength\"", "99999999999999999999 is too large"}, "99999999999999999999"},
    {"swing_past_a_double", [](json& d) { Team3(d)["squad"][2]["LeftSwing"] = kRaw; },
     {"\"teams[3].squad[2].LeftSwing\"", "1e400"}, "1e400"},
    {"swing_past_a_float", [](json& d) { Team3(d)["squad"][2]["LeftSwing"] = kRaw; },
     {"Solmara", "\"squad[2].LeftSwing\"", "is outside"}, "1e300"},
    {"strength_twice", [](json& d) { Team3(d)["strength"] = kRaw; },
     {"\"teams[3].strength\"", "given twice"}, R"(80, "strength": 81)"},
    {"deep_strength", [](json& d) { Team3(d)["strength"] = kRaw; }, {"\"teams[3].strength", "deeper than"},
     std::string(100000, '[') + std::string(100000, ']')},
    {"megabyte_role", [](json& d) { Team3(d)["squad"][2]["role"] = std::string(1 << 20, 'B'); },
     {"Solmara", "squad[2].role", "unknown role \"BBBB"}},
    {"megabyte_name", [](json& d) { Team3(d)["fullName"] = std::string(1 << 20, 'S'); Team3(d)["strength"] = -1; },
     {"team 3 \"SSSS", "\"strength\""}},
    {"misspelt_optional_field", [](json& d) { Team3(d)["squad"][2]["shirtNumbr"] = 7; },
     {"Solmara", "\"squad[2].shirtNumbr\"", "unknown field"}},
    {"misspelt_captain", [](json& d) { Team3(d)["eleven"][0]["captian"] = true; },
     {"Solmara", "\"eleven[0].captian\"", "unknown field"}},
};

// GoogleTest requires parameter names to be unique and made of letters, digits and underscores, so
// a new case's what must be too.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenTeamData, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.what); });

// The two failures that come before any field can be checked: a file that is not there and one
// that breaks off inside an array. The error starts with the path in both.
TEST(TeamData, MissingFileAndBrokenJsonAreNamedErrors) {
  Teams registry;
  const TempDir dir;
  const std::string missing = (dir.path() / "no_such_teams.json").string();
  EXPECT_NE(TeamDataLoader::TryLoadInto(registry, missing).find(missing + ": cannot open"), std::string::npos);

  const std::string broken = WriteTemp(dir, "teams_truncated.json", R"({"bodyColors": ["#FFFFFF", )");
  const std::string error = TeamDataLoader::TryLoadInto(registry, broken);
  EXPECT_NE(error.find(broken + ": not valid JSON"), std::string::npos) << error;
  // The registry was empty to begin with, and neither failure may leave part of a team in it.
  EXPECT_TRUE(registry._teams.empty());
}

}  // namespace
