#include "game/scenes/game_data.h"

#include <algorithm>
#include <string>

#include "game/core/json_fields.h"
#include "game/economy/economy_data.h"

GameData LoadGameData(const std::filesystem::path& assets) {
  GameData data;
  data.assets = assets;
  data.teams = TeamDataLoader::Load((assets / TeamDataLoader::kRelativePath).string());
  data.challenges = ChallengeTable::Load((assets / ChallengeTable::kRelativePath).string());
  data.field_presets = FieldPresetTable::Load((assets / FieldPresetTable::kRelativePath).string());
  const std::string ground = (assets / GroundData::kRelativePath).string();
  data.ground = GroundData::Load(ground);
  const std::string& start = data.ground.fielding.start_preset;
  const auto named = [&start](const FieldPreset& p) { return p.PresetName == start; };
  if (std::none_of(data.field_presets.begin(), data.field_presets.end(), named)) {
    throw DataError(ground + ": the ground: field \"fielders.start_preset\": " + JsonFields::Shown(start) +
                    " names no preset of " + FieldPresetTable::kRelativePath);
  }
  // The prizes, the shop, the calendar and the promotions are read by the menu's panels; a broken entry must
  // stop the game at start-up, not when a panel first opens.
  CheckEconomyData(assets);
  return data;
}
