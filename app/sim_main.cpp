#include "app/sim_main.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <exception>

#include "app/sim_match.h"
#include "app/sim_options.h"
#include "app/sim_runner.h"
#include "app/start_up.h"
#include "game/scenes/game_data.h"

namespace app {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop.store(true); }

void CatchSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A closed standard output is reported as a failed write, not a silent death that leaves the JSON file's
  // temporary copy behind.
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int SimMain(const std::vector<std::string>& args, const std::filesystem::path& executable) {
  // From the start, so a stop that comes while the data loads is a stop too, not a death.
  CatchSignals();
  std::string error;
  const auto options = ParseSimOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "velmora sim: %s\n", error.c_str());
    return kExitUsage;
  }
  if (options->help) {
    std::fputs(SimHelpText().c_str(), stdout);
    return kExitOk;
  }
  const std::optional<GameData> loaded = LoadCheckedGameData(options->assets, executable, "velmora sim");
  if (!loaded) return kExitFailed;
  const GameData& data = *loaded;

  SimStreams streams;
  streams.err_is_terminal = isatty(STDERR_FILENO) == 1;
  streams.out_is_terminal = isatty(STDOUT_FILENO) == 1;
  const MatchRunner play = [&data](const SimMatchPlan& plan, std::string& why) { return PlaySimMatch(data, plan, why); };
  return RunSim(*options, play, streams, g_stop);
}

}  // namespace app
