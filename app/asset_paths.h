#pragma once
#include <filesystem>
#include <string>

namespace app {

// Where the game's data lives: an explicit choice (--assets or VELMORA_ASSETS), else assets/ beside the
// executable, else the source tree's assets/ the build came from. Empty when none holds the team data.
std::filesystem::path FindAssetsDir(const std::string& explicit_dir, const std::filesystem::path& executable);

}  // namespace app
