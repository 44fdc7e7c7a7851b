#include "game/scenes/game_data.h"

GameData LoadGameData(const std::filesystem::path& assets) {
  GameData data;
  data.assets = assets;
  data.teams = TeamDataLoader::Load((assets / TeamDataLoader::kRelativePath).string());
  data.challenges = ChallengeTable::Load((assets / ChallengeTable::kRelativePath).string());
  return data;
}
