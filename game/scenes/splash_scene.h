#pragma once
// The first scene: it creates what lives for the whole run (the team registry, the coin keeper and the
// advertising layer), shows the game's name and brings in the menu.
#include "engine/core/world.h"
#include "game/scenes/game_data.h"

// Registers the splash scene under SceneNumber::Splash.
void RegisterSplashScene(engine::World& world, const GameData& data);
// Builds the splash once in a scratch world and throws it away, so a broken splash layout stops start-up
// (a DataError naming the file and the element).
void CheckSplashScene(const GameData& data);
// The keepers themselves; the splash scene calls this, and tests that skip it.
void CreateRunServices(engine::World& world, const GameData& data);
