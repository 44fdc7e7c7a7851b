#pragma once
// Command line of `velmora sim`: whole matches played headless, their cards printed, their deliveries logged.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct SimOptions {
  bool help = false;
  int matches = 1;
  int overs = 20;  // unless given: 20, or what the game gives the mode (AppController::kBeatYourBestOvers)
  int mode = 0;  // GameMode; training (3) has no match
  std::uint64_t seed = 1;  // match i (from 0) is played with seed + i
  int jobs = 1;            // match processes at once
  std::string json;        // one JSON object per match per line, when set
  bool summary = false;
  std::string assets;  // overrides the assets directory when set

  static constexpr int kMaxOvers = 50;
  static constexpr int kMaxJobs = 256;
};

// Parses the arguments after "sim"; on a bad command line returns nothing and sets error to one line naming
// the option.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);
std::string SimHelpText();

// How the cards and the summary name a mode.
std::string SimModeName(int mode);

}  // namespace app
