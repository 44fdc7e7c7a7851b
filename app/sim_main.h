#pragma once
// `velmora sim ...`: reads its command line, checks the game data as the game's start-up does, and runs the
// matches. Returns the exit status (0 done, 1 data or a match or the output failed, 2 bad command line).
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// args: what follows "sim".
int SimMain(const std::vector<std::string>& args, const std::filesystem::path& executable);

}  // namespace app
