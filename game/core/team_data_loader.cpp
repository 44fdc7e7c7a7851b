/*
 * Turns the teams JSON into complete Team records, checking each value as it is read. Control runs
 * from TryLoadInto through LoadInto and Load to LoadChecked, which reads the skin colours first
 * and then calls ReadTeam for each team, since the captain picture needs those colours. ReadTeam
 * in turn reads flag, kit, squad and eleven in that order, because player textures use the kit and
 * the eleven points into the squad. The registry is touched only after the whole file has been
 * read, so a failure midway leaves it as it was.
 */
#include "game/core/team_data_loader.h"

#include <algorithm>
#include <utility>

#include "game/core/json_fields.h"
#include "game/core/teams.h"

namespace {

engine::SpriteRef MakeSprite(std::string name, engine::Color primary, engine::Color secondary) {
  return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name), primary, secondary});
}

// Position of the name in the list, or -1 when it is absent. The comparison is exact, so "Star"
// does not match "star".
int IndexIn(const std::vector<std::string>& names, const std::string& name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

FlagDesign ReadFlag(const JsonFields& flag) {
  FlagDesign design;
  const auto& stripes = flag.Array("stripes");
  // At least one stripe is required because ReadTeam takes the first stripe as the main colour of
  // the flag sprite.
  if (stripes.empty() || stripes.size() > 5) {
    flag.Fail("stripes", std::to_string(stripes.size()) + " colours, expected 1 to 5");
  }
  for (std::size_t i = 0; i < stripes.size(); ++i) design.stripes.push_back(flag.ColourAt("stripes", i));
  const std::string orientation = flag.String("orientation");
  if (orientation != "horizontal" && orientation != "vertical") {
    flag.Fail("orientation", JsonFields::Shown(orientation) + " is neither horizontal nor vertical");
  }
  design.vertical = orientation == "vertical";
  design.emblem = flag.String("emblem");
  if (IndexIn(FlagEmblems(), design.emblem) < 0) {
    flag.Fail("emblem",
              "unknown emblem " + JsonFields::Shown(design.emblem) + " (known: " + Joined(FlagEmblems()) + ")");
  }
  design.emblemColor = flag.Colour("emblemColor");
  flag.RejectUnknown();
  return design;
}

KitDesign ReadKit(const JsonFields& kit) {
  // The values are matched to KitDesign's members by position, and all five have the same type.
  // Reordering the members there without reordering this list would swap colours with no compile
  // error.
  const KitDesign design{kit.Colour("shirt"), kit.Colour("trousers"), kit.Colour("trim"), kit.Colour("helmet"),
                         kit.Colour("pads")};
  kit.RejectUnknown();
  return design;
}

// Builds one squad member. The kit passed in must already be read, since it colours the shirt
// number.
PlayerStats ReadPlayer(const JsonFields& p, int team_id, int index, const KitDesign& kit) {
  PlayerStats player;
  const int id = p.Int("id", 0, 1 << 20);
  // The id must equal the array position because the rest of the game finds a player by using his
  // id as the index in _squad. The third entry, for example, must carry id 2.
  if (id != index) p.Fail("id", std::to_string(id) + " differs from its place in the squad, " + std::to_string(index));
  player.playerId = id;
  player.TeamID = team_id;
  player._playerName = p.String("name");
  player._age = p.Int("age", 15, 50);
  player._playerRole = p.Enum<playerRole>("role", "role");
  player._skinType = p.Enum<SkinType>("skin", "skin type");
  player._batsmantype = p.Enum<BatsmanType>("batting", "batting hand");
  player._mBolwertype = p.Enum<BowlerType>("bowling", "bowler type");
  player.bowlingForce = p.Int("bowlingForce", 100, 400);
  player.LeftSwing = static_cast<float>(p.Number("LeftSwing", 0, 100));
  player.RightSwing = static_cast<float>(p.Number("RightSwing", 0, 100));

  const std::string key = std::to_string(team_id) + "/" + std::to_string(id);
  // Without a chosen face the id picks one of the first eight, so player 11 gets face 3. Faces 8
  // to 15 appear only when the file asks for them.
  const int face = p.Has("face") ? p.Int("face", 0, 15) : id % 8;
  const engine::Color hair = p.Has("hair") ? p.Colour("hair") : engine::Color{0.17f, 0.11f, 0.08f, 1};
  player._faceTexture = engine::MakeTexture("face/" + key, "face", {hair}, face);
  const int skin = static_cast<int>(player._skinType);
  // The name depends on the skin type alone, so players with the same skin share one texture name,
  // while face names are separate for each team and player.
  player._bodyTexture = engine::MakeTexture("skin/" + std::to_string(skin), "skin", {}, skin);
  if (p.Has("shirtNumber")) {
    const int number = p.Int("shirtNumber", 1, 99);
    // Trim comes first and shirt second in the colour list. The name holds team and number, so the
    // same number in two teams gives two names.
    player._playerNumberTexture =
        engine::MakeTexture("number/" + std::to_string(team_id) + "/" + std::to_string(number), "number",
                    {kit.trim, kit.shirt}, number);
  }
  if (p.Has("faceMask")) {
    const std::string mask = p.String("faceMask");
    // The position in FaceMasks() is also the variant handed to the texture, so "moustache" gives
    // 2. Reordering that list changes which variant each mask name selects.
    const int variant = IndexIn(TeamDataLoader::FaceMasks(), mask);
    if (variant < 0) {
      p.Fail("faceMask",
             "unknown face mask " + JsonFields::Shown(mask) + " (known: " + Joined(TeamDataLoader::FaceMasks()) + ")");
    }
    player._faceMaskTexture = engine::MakeTexture("mask/" + mask, "face_mask", {hair}, variant);
  }
  p.RejectUnknown();
  return player;
}

// Fills the batting order from squad indices and checks that the side is legal. It expects a
// filled _squad and empty _players slots.
void ReadEleven(const JsonFields& t, Team& team) {
  const auto& eleven = t.Array("eleven");
  if (eleven.size() != Team::kElevenSize) {
    t.Fail("eleven", std::to_string(eleven.size()) + " players, expected exactly 11");
  }
  const int last = static_cast<int>(team._squad.size()) - 1;
  int captains = 0, keepers = 0, bowlers = 0;
  for (std::size_t s = 0; s < eleven.size(); ++s) {
    const JsonFields slot = t.Element("eleven", s);
    const int id = slot.Int("player", 0, last);
    // Slots from s onwards are still null, so a match can only come from an entry already placed.
    // With players 4, 7, 4 the third entry finds player 4 at slot 0 and fails.
    const int earlier = team.SlotOf(id);
    if (earlier >= 0 && static_cast<std::size_t>(earlier) < s) {
      slot.Fail("player", "squad player " + std::to_string(id) + " is already in the eleven at slot " +
                              std::to_string(earlier));
    }
    const PlayerRef& player = team._squad[static_cast<std::size_t>(id)];
    // The slot shares the squad's own player object, so the captain mark set below shows in the
    // squad too.
    team._players[s] = player;
    if (slot.Has("captain") && slot.Bool("captain")) {
      ++captains;
      player->isCaptain = true;
    }
    slot.RejectUnknown();
    if (player->_playerRole == playerRole::WicketKeeper) ++keepers;
    if (CanBowl(player->_playerRole)) ++bowlers;
  }
  // The totals are judged after the loop so that the message can give the full count for the side.
  if (captains != 1) t.Fail("eleven", std::to_string(captains) + " captains, expected exactly one");
  if (keepers != 1) t.Fail("eleven", std::to_string(keepers) + " WicketKeepers, expected exactly one");
  if (bowlers < TeamDataLoader::kMinBowlers) {
    t.Fail("eleven", std::to_string(bowlers) + " Bowler or AllRounder players, expected at least " +
                         std::to_string(TeamDataLoader::kMinBowlers));
  }
}

Team ReadTeam(const nlohmann::json& json, const std::string& file, int id, const std::vector<engine::Color>& skins) {
  const std::string where = "team " + std::to_string(id);
  // The name is read first with only the team number as label, so a missing name is still reported
  // against a team. Later errors then carry both number and name.
  const std::string full_name = JsonFields(json, file, where).String("fullName");
  const JsonFields t(json, file, where + " " + JsonFields::Shown(full_name));

  Team team;
  team.TeamID = id;
  team._teamFullName = t.String("fullName");
  team._teamName = t.String("shortName");
  team._teamColor = t.Colour("color");
  team._Strength = t.Int("strength", 0, 100);
  team._flagDesign = ReadFlag(t.Object("flag"));
  team._kitDesign = ReadKit(t.Object("kit"));

  const auto& squad = t.Array("squad");
  if (squad.size() < TeamDataLoader::kMinSquad) {
    t.Fail("squad", std::to_string(squad.size()) + " players, expected at least " +
                        std::to_string(TeamDataLoader::kMinSquad));
  }
  // A new Team starts with default players. They must go before loading, or squad indices would
  // not start at 0 and the eleven would hold people who are not in the file.
  team._squad.clear();
  team._players.fill(nullptr);
  for (std::size_t i = 0; i < squad.size(); ++i) {
    team._squad.push_back(std::make_shared<PlayerStats>(
        ReadPlayer(t.Element("squad", i), id, static_cast<int>(i), team._kitDesign)));
  }
  ReadEleven(t, team);
  t.RejectUnknown();

  const std::string key = std::to_string(id);
  const KitDesign& kit = team._kitDesign;
  team.teamUniform = engine::MakeTexture("uniform/" + key, "uniform", {kit.shirt, kit.trousers, kit.trim});
  team.teamKit = engine::MakeTexture("kit/" + key, "kit", {kit.pads, kit.helmet, kit.trim});
  team._flag = MakeSprite("flag/" + key, team._flagDesign.stripes.front(), team._flagDesign.emblemColor);
  team._logo = MakeSprite("logo/" + key, team._teamColor, team._flagDesign.emblemColor);
  // ReadEleven has accepted exactly one captain, so this slot is his and is filled.
  const PlayerStats* captain = team._players[static_cast<std::size_t>(team.CaptainSlot())].get();
  // The captain's skin type indexes the colour table, which LoadChecked has already confirmed to
  // hold one entry per type.
  team.CaptainImg = MakeSprite("captain/" + key, skins[static_cast<std::size_t>(captain->_skinType)], kit.shirt);
  return team;
}

}  // namespace

const std::vector<std::string>& TeamDataLoader::FaceMasks() {
  static const std::vector<std::string> masks{"beard", "stubble", "moustache", "sunscreen", "headband"};
  return masks;
}

// Converts the JSON library's own exceptions to DataError, so callers have one error type to
// handle for a bad file. A DataError thrown during the checks passes through unchanged.
TeamData TeamDataLoader::Load(const std::string& path) {
  try {
    return LoadChecked(path);
  } catch (const nlohmann::json::exception& e) {
    // Every expected fault is reported above; this keeps an unforeseen one from escaping as a crash.
    throw DataError(path + ": " + e.what());
  }
}

TeamData TeamDataLoader::LoadChecked(const std::string& path) {
  const nlohmann::json root = ReadJsonFile(path);
  const JsonFields top(root, path, "top level");

  TeamData data;
  const auto& colors = top.Array("bodyColors");
  if (colors.size() != Teams::kSkinColorCount) {
    top.Fail("bodyColors", std::to_string(colors.size()) + " colours, expected " +
                               std::to_string(Teams::kSkinColorCount) + " (one per skin type)");
  }
  for (std::size_t i = 0; i < colors.size(); ++i) data.body_colors.push_back(top.ColourAt("bodyColors", i));

  const auto& teams = top.Array("teams");
  if (teams.size() < kMinTeams || teams.size() > kMaxTeams) {
    top.Fail("teams", std::to_string(teams.size()) + " teams, expected " + std::to_string(kMinTeams) + " to " +
                          std::to_string(kMaxTeams));
  }
  for (std::size_t i = 0; i < teams.size(); ++i) {
    // The array position becomes the team id, which keeps the id equal to the index in the
    // registry's list.
    data.teams.push_back(ReadTeam(teams[i], path, static_cast<int>(i), data.body_colors));
  }
  top.RejectUnknown();
  return data;
}

// Load finishes or throws before the first swap, and the swaps themselves cannot fail halfway. The
// previous teams end up in the local data and are destroyed on return, so Team pointers obtained
// from the registry earlier must not be used afterwards.
void TeamDataLoader::LoadInto(Teams& registry, const std::string& path) {
  TeamData data = Load(path);
  registry._teams.swap(data.teams);
  registry._bodycolor.swap(data.body_colors);
}

// Only DataError becomes text; other exceptions, such as running out of memory, still reach the
// caller.
std::string TeamDataLoader::TryLoadInto(Teams& registry, const std::string& path) {
  try {
    LoadInto(registry, path);
    return {};
  } catch (const DataError& e) {
    return e.what();
  }
}
