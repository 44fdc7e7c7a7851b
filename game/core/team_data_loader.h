#pragma once
// Reads the teams file (data/teams.json under the assets folder) into the registry.
//
// The file is checked as a whole before anything changes: a missing file, broken JSON, a missing or mistyped
// field, an unknown (misspelt) field, a key given twice in one object, a whole number outside its range as
// written, an eleven that is not a legal side (11 distinct squad members, one wicket-keeper, at least six who
// bowl, one captain), a squad under 15, a team count outside 6..10 or bad colour text is a DataError naming the
// file, the team and the field, and the registry keeps what it had.
//
// File layout:
//   { "bodyColors": [5 x "#RRGGBB", by SkinType],
//     "teams": [ { "shortName", "fullName", "color", "strength": 0..100,
//                  "flag": { "stripes": [1..5 colours], "orientation": "horizontal"|"vertical",
//                            "emblem": one of FlagEmblems(), "emblemColor" },
//                  "kit": { "shirt", "trousers", "trim", "helmet", "pads" },
//                  "eleven": [ 11 x { "player": squad index, "captain": true (on one entry only) } ],
//                  "squad": [ >= 15 x { "id": its index, "name", "age", "role", "skin", "batting", "bowling",
//                                      "bowlingForce", "LeftSwing", "RightSwing",
//                                      optional "shirtNumber" 1..99, "face" 0..15, "hair", "faceMask" } ] } ] }
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "game/core/data_error.h"
#include "game/core/team.h"

class Teams;

struct TeamData {
  std::vector<Team> teams;
  std::vector<engine::Color> body_colors;
};

class TeamDataLoader {
 public:
  static constexpr const char* kRelativePath = "data/teams.json";
  static constexpr int kMinTeams = 6;
  static constexpr int kMaxTeams = 10;  // stored keys hold a team id in one digit
  static constexpr int kMinSquad = 15;
  static constexpr int kMinBowlers = 6;

  // Throws DataError.
  static TeamData Load(const std::string& path);
  // Load, then swap into the registry: all or nothing. Throws DataError.
  static void LoadInto(Teams& registry, const std::string& path);
  // The same, for the app's start-up: the error text, or empty when the registry was loaded.
  static std::string TryLoadInto(Teams& registry, const std::string& path);

  static const std::vector<std::string>& FaceMasks();

 private:
  static TeamData LoadChecked(const std::string& path);
};
