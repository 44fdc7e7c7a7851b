#pragma once

#include "game/scenes/game_data.h"

// The game's shipped data, read and checked once per test binary: the scenes the suites build are the game's own.
inline const GameData& ShippedGameData() {
  static const GameData data = LoadGameData(VELMORA_SOURCE_ASSETS);
  return data;
}
