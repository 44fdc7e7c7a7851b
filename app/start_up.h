#pragma once
// What every command of the executable does first: find the game data, read every file of it and build the
// menu and match scenes once in throwaway worlds, so broken data stops the run at once with the file named.
#include <filesystem>
#include <optional>
#include <string>

#include "game/scenes/game_data.h"

namespace app {

// The checked game data, or nothing after one line on standard error that starts with `who` ("velmora",
// "velmora sim") and names what is missing or broken.
std::optional<GameData> LoadCheckedGameData(const std::string& explicit_dir, const std::filesystem::path& executable,
                                            const char* who);

}  // namespace app
