#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "app/sim_main.h"
#include "app/start_up.h"
#include "app/window_run.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "game/scenes/game_data.h"

namespace {

// Exit status, as --help lists it.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the game data is missing or broken, progress could not be saved, or --autoplay
                                // found no way through the menu for its mode
constexpr int kExitUsage = 2;   // a bad command line

app::RunEnd g_end;

// The first Ctrl-C (or SIGTERM) ends the loop so progress is saved on the way out; a second one ends the
// process at once, should saving ever hang.
void OnSignal(int signal) {
  g_end.stop.store(true);
  std::signal(signal, SIG_DFL);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "sim") return app::SimMain({args.begin() + 1, args.end()}, argv[0]);
  std::string error;
  const auto options = app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return kExitUsage;
  }
  if (options->help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return kExitOk;
  }

  // Before anything opens the store.
  if (!options->data_dir.empty()) setenv("VELMORA_DATA_DIR", options->data_dir.c_str(), 1);
  const std::optional<GameData> loaded = app::LoadCheckedGameData(options->assets, argv[0], "velmora");
  if (!loaded) return kExitFailed;
  const GameData& data = *loaded;

  engine::Random::Global().Seed(options->seed_given ? options->seed : engine::Clock::NowTicks());
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::World world;
  if (!app::SetUpGame(world, *options, data, g_end)) return kExitUsage;
  long frames = 0;
  if (options->headless) {
    frames = app::RunHeadless(world, options->frame_time, options->frames, g_end.stop);
  } else {
    const app::WindowRun run = app::RunInWindow(world, *options, g_end.stop);
    frames = run.frames;
    if (!run.ok) {
      engine::KeyValueStore::Shutdown();
      return kExitFailed;
    }
  }
  std::printf("velmora: ran %ld frames\n", frames);
  // Orderly exit, also after Ctrl-C: whatever was written since the last flush reaches storage now.
  if (!engine::KeyValueStore::Shutdown()) {
    std::fprintf(stderr, "velmora: progress could not be saved to '%s'\n",
                 engine::KeyValueStore::DefaultPath().string().c_str());
    return kExitFailed;
  }
  return g_end.autoplay_failed ? kExitFailed : kExitOk;
}
