#include "game/scenes/game_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/animation_library.h"
#include "game/core/json_fields.h"
#include "game/economy/economy_data.h"

namespace {

std::string Metres(float m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(m));
  return text;
}

// Every clip and set the game ships, the ones no scene plays yet among them: a broken file stops the game with
// its first fault, rather than leaving a character without his animations.
void CheckAnimations(const std::filesystem::path& assets) {
  engine::AnimationLibrary library;
  if (library.LoadDirectory(assets / "anim")) return;
  const auto& errors = library.errors();
  std::string message = errors.front().ToString();
  if (errors.size() > 1) message += " (and " + std::to_string(errors.size() - 1) + " more in the animations)";
  throw DataError(message);
}

}  // namespace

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
  // A fielder placed on or beyond the rope could never field the ball in play.
  const float rope = data.ground.boundary_radius;
  const std::string presets = (assets / FieldPresetTable::kRelativePath).string();
  for (std::size_t i = 0; i < data.field_presets.size(); ++i) {
    const FieldPreset& preset = data.field_presets[i];
    for (std::size_t k = 0; k < preset.positions.size(); ++k) {
      const glm::vec3& at = preset.positions[k].position;
      const float from_middle = std::hypot(at.x, at.z);
      if (from_middle < rope) continue;
      throw DataError(presets + ": preset " + std::to_string(i) + " " + JsonFields::Shown(preset.PresetName) +
                      ": field \"positions[" + std::to_string(k) + "]\": " +
                      JsonFields::Shown(preset.positions[k].name) + " stands " + Metres(from_middle) +
                      " from the middle, not inside the rope at " + Metres(rope) + " (" + GroundData::kRelativePath +
                      " boundary.radius)");
    }
  }
  // The prizes, the shop, the calendar and the promotions are read by the menu's panels; a broken entry must
  // stop the game at start-up, not when a panel first opens.
  CheckEconomyData(assets);
  CheckAnimations(assets);
  return data;
}
