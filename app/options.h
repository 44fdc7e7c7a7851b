#pragma once
// Command line of the velmora executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  float frame_time = 1.0f / 60.0f;
  std::uint64_t seed = 0;
  bool seed_given = false;
  // Stop after this many frames (0 runs until interrupted).
  long frames = 0;
  std::string assets;  // overrides the assets directory when set
};

// Parses argv; on a bad command line returns nothing and sets error to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string HelpText();

}  // namespace app
