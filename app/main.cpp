#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "app/probe_batting.h"
#include "app/sim_main.h"
#include "app/start_up.h"
#include "app/ui_report_run.h"
#include "app/window_run.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/data_error.h"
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

// --kill-at and --term-at: the signal is raised inside the frame, before the frame's end commits what it
// flushed, so a kill there loses that frame's writes as a real one would.
class RaiseSignalAtFrame : public engine::Component {
 public:
  RaiseSignalAtFrame(long frame, int signal) : frame_(frame), signal_(signal) {}

 protected:
  void OnCreate() override { object().KeepAcrossLoads(); }
  void OnFrame() override {
    // The world's own count, which the economy's ledger names its frames by.
    if (world().time().frame_count == static_cast<std::uint64_t>(frame_)) std::raise(signal_);
  }

 private:
  long frame_;
  int signal_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "sim") return app::SimMain({args.begin() + 1, args.end()}, argv[0]);
  if (!args.empty() && args.front() == "probe-batting") {
    return app::ProbeBattingMain({args.begin() + 1, args.end()}, argv[0]);
  }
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

  engine::Log::SetVerbose(options->verbose);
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
  for (const auto& [at, signal] : {std::pair{options->kill_at, SIGKILL}, std::pair{options->term_at, SIGTERM}}) {
    if (at > 0) world.CreateObject("RaiseSignalAtFrame").AddComponent<RaiseSignalAtFrame>(at, signal);
  }
  if (options->ui_report) {
    const int status = app::RunUiReport(world, *options, g_end.stop);
    if (!engine::KeyValueStore::Shutdown()) return kExitFailed;
    return status;
  }
  long frames = 0;
  try {
    if (options->headless) {
      frames = app::RunHeadless(world, options->frame_time, options->frames, g_end.stop);
    } else {
      const app::WindowRun run = app::RunInWindow(world, *options, g_end.stop, started);
      frames = run.frames;
      if (!run.ok) {
        engine::KeyValueStore::Shutdown();
        return kExitFailed;
      }
    }
  } catch (const DataError& e) {
    // A scene built later in the run found a fault the start-up check could not see: it ends the run with
    // the file named, and what earlier frames stored is kept, instead of an abort.
    std::fprintf(stderr, "velmora: %s\n", e.what());
    engine::KeyValueStore::Shutdown();
    return kExitFailed;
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
