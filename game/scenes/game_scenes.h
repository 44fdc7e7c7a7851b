#pragma once
// Every scene of the game, registered by index: 0 the splash, 1 the menu, 2 the match, 3 the training nets.
#include "engine/core/world.h"
#include "game/scenes/game_data.h"

// `data` must outlive the world: the scene builders read it whenever a scene loads.
void RegisterGameScenes(engine::World& world, const GameData& data);
