#pragma once
// The menu scene: every panel of the main menu from the layouts under <assets>/ui/menu/, the components that
// drive them with their fields bound by element id, and each control connected to the operation it stands for.
// Panels whose features come later (spin wheel, shop, daily rewards, rating) have no panel yet: their controls
// are hidden, never left to open nothing.
#include <filesystem>

#include "engine/core/world.h"
#include "game/scenes/game_data.h"

class Loading;

// Builds the menu in the world's active scene. A missing or malformed layout is a DataError naming the file and
// the element; nothing of the scene is left behind then.
void BuildMenuScene(engine::World& world, const GameData& data);
// Builds the menu once in a scratch world and throws it away, so a broken menu layout stops start-up.
void CheckMenuScene(const GameData& data);

// The loading screen every scene that starts another one carries (the match has its own copy of the layout).
Loading& BuildLoadingScreen(engine::World& world, const std::filesystem::path& assets, engine::SceneObject* parent);
