/*
 * Reads the command line, loads the game data, then probes the paces one after another and prints
 * a line for each. A bad command line is reported before data is loaded, and the first failure
 * ends the run with its reason on standard error. The key-value store is shared by the whole
 * process, so it is pointed at a scratch directory before the first delivery and shut down before
 * that directory is removed.
 */
#include "app/probe_batting.h"

#include <cstdio>
#include <optional>

#include "app/parse_number.h"
#include "app/scratch_directory.h"
#include "app/start_up.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/autoplay/batting_probe.h"
#include "game/scenes/game_data.h"

namespace app {

namespace {

constexpr int kProbeExitOk = 0;
constexpr int kProbeExitFailed = 1;
constexpr int kProbeExitUsage = 2;
// These limits are also written out by hand in the help text and in the --pace message, and the
// default paces must lie within them.
constexpr float kProbeSlowest = 96.0f;
constexpr float kProbeFastest = 160.0f;

}  // namespace

std::string ProbeBattingHelpText() {
  return "usage: velmora probe-batting [--pace KMH]...\n"
         "\n"
         "Plays the computer's real deliveries headless at each pace (the speed shown, 96 to 160 km/h; default\n"
         "96, 120, 140 and 160) to a good length, swipes at every 10 ms from the release to 1.5 s, one delivery\n"
         "each, and prints one line per pace: when the ball reaches the bat, the swipe times (ms from the\n"
         "release, start-end) that give EARLY, PERFECT and LATE contact ('-' where none does) and the share of\n"
         "swipes that meet nothing, e.g.\n"
         "  pace 140 arrive_ms 812 early 410-640 perfect 640-905 late - miss_pct 23\n"
         "\n"
         "  --pace KMH          a pace to probe; give it again for more\n"
         "  --assets DIR        take game data from DIR\n"
         "  --help              show this text\n";
}

int ProbeBattingMain(const std::vector<std::string>& args, const std::filesystem::path& executable) {
  std::vector<float> paces;
  std::string assets;
  std::string error;
  // A mistake breaks out to the shared report below, while --help returns at once. Whichever comes
  // first on the line wins: "--pace 50 --help" is a usage error, "--help --pace 50" prints the
  // help.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help") {
      std::fputs(ProbeBattingHelpText().c_str(), stdout);
      return kProbeExitOk;
    }
    if (a == "--pace" || a == "--assets") {
      const std::string* value = OptionValue(args, i, a.c_str(), error);
      if (!value) break;
      if (a == "--assets") {
        assets = *value;
        continue;
      }
      float pace = 0.0f;
      // The range is tested as a negated "inside" because from_chars reads "nan" as a float and
      // every comparison with it is false: "pace < 96 || pace > 160" would let it through.
      if (!ParseNumber(*value, pace) || !(pace >= kProbeSlowest && pace <= kProbeFastest)) {
        error = "--pace must be a speed from 96 to 160 km/h, not '" + *value + "'";
        break;
      }
      paces.push_back(pace);
      continue;
    }
    error = "unknown option '" + a + "' (see velmora probe-batting --help)";
    break;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "velmora probe-batting: %s\n", error.c_str());
    return kProbeExitUsage;
  }
  if (paces.empty()) paces = {96.0f, 120.0f, 140.0f, 160.0f};
  const std::optional<GameData> loaded = LoadCheckedGameData(assets, executable, "velmora probe-batting");
  if (!loaded) return kProbeExitFailed;

  // The deliveries' progress goes to a scratch store: probing never touches the player's.
  ScratchDirectory scratch;
  if (!scratch.Make("velmora-probe", error)) {
    std::fprintf(stderr, "velmora probe-batting: %s\n", error.c_str());
    return kProbeExitFailed;
  }
  engine::KeyValueStore::ResetInstance(scratch.path() / "progress.db");
  // Locals are destroyed in reverse order, so declaring this after `scratch` closes the store
  // first, on the failing return inside the loop too.
  struct StoreClosed {
    ~StoreClosed() { engine::KeyValueStore::Shutdown(); }
  } const closed;  // before the directory goes
  const engine::Log::Capture quiet(true);
  for (const float pace : paces) {
    PaceProbe probe;
    if (!ProbeBattingPace(*loaded, pace, BattingProbeSetup{}, probe, error)) {
      std::fprintf(stderr, "velmora probe-batting: %s\n", error.c_str());
      return kProbeExitFailed;
    }
    std::printf("%s\n", probe.Line().c_str());
    // Shows each pace as soon as it is measured, even when the output is a pipe; lines already
    // printed stay if a later pace fails.
    std::fflush(stdout);
  }
  return kProbeExitOk;
}

}  // namespace app
