#pragma once
// Everything the game reads from its data folder at start-up, checked before the first frame so a broken file
// stops the game with a message instead of surfacing mid-match.
#include <filesystem>
#include <vector>

#include "game/core/team_data_loader.h"
#include "game/fielding/field_presets.h"
#include "game/match/ground_data.h"
#include "game/menus/challenge_table.h"

struct GameData {
  std::filesystem::path assets;
  TeamData teams;
  Challenges challenges;
  std::vector<FieldPreset> field_presets;
  GroundData ground;
};

// Throws DataError naming the file and the field.
GameData LoadGameData(const std::filesystem::path& assets);
