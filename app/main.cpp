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
#include "engine/render/render_system.h"
#include "engine/store/key_value_store.h"
#include "game/autoplay/autopilot.h"
#include "game/autoplay/autoplay_match.h"
#include "game/autoplay/economy_autopilot.h"
#include "game/autoplay/menu_autopilot.h"
#include "game/core/app_controller.h"
#include "game/core/data_error.h"
#include "game/match/match_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/splash_scene.h"

namespace {

// Exit status, as --help lists it.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the game data is missing or broken, progress could not be saved, or --autoplay
                                // found no way through the menu for its mode
constexpr int kExitUsage = 2;   // a bad command line

std::atomic<bool> g_stop{false};
// Set when the menu autopilot found no way on for its mode.
bool g_autoplay_failed = false;

// The first Ctrl-C (or SIGTERM) ends the loop so progress is saved on the way out; a second one ends the
// process at once, should saving ever hang.
void OnSignal(int signal) {
  g_stop.store(true);
  std::signal(signal, SIG_DFL);
}

// With --autoplay the run ends once the match's result is up, as a match that plays itself is over then.
class EndAtTheResult : public engine::Component {
 public:
  explicit EndAtTheResult(MatchManager& match) : match_(match) {}

 protected:
  void OnFrame() override {
    if (match_.MatchEndBox && match_.MatchEndBox->active_in_hierarchy()) g_stop.store(true);
  }

 private:
  MatchManager& match_;
};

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

// What the command line asks of the match, into the app state as the menus would write it.
bool ChooseMatch(const app::Options& o, const GameData& data) {
  if (o.mode >= 0) AppController::mode = o.mode;
  if (o.overs > 0) AppController::overs = o.overs;
  if (o.stadium >= 0) AppController::stadium = o.stadium;
  if (o.pitch >= 0) AppController::pitch = o.pitch;
  const int t1 = o.t1 >= 0 ? o.t1 : AppController::T1;
  const int t2 = o.t2 >= 0 ? o.t2 : AppController::T2;
  const int teams = static_cast<int>(data.teams.teams.size());
  for (const int id : {t1, t2}) {
    if (id >= teams) {
      std::fprintf(stderr, "velmora: there is no team %d (the teams are 0 to %d)\n", id, teams - 1);
      return false;
    }
  }
  // Refused here, in one line, before the app state would log its own refusal too.
  if (t1 == t2) {
    std::fprintf(stderr, "velmora: --t1 and --t2 must be two different teams\n");
    return false;
  }
  return AppController::SetTeams(t1, t2);
}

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

  if (!ChooseMatch(*options, data)) return kExitUsage;
  engine::World world;
  if (!options->headless && !options->ui_report) world.GetSystem<engine::RenderSystem>().set_presenting(true);
  RegisterGameScenes(world, data);
  world.LoadSceneNow(SceneNumber::Splash);
  if (options->scene > SceneNumber::Splash) world.LoadSceneNow(options->scene);
  if (options->autoplay && options->scene == SceneNumber::Match) {
    if (Autopilot* pilot = AttachAutopilot(world, options->skill)) {
      world.CreateObject("EndAtTheResult").AddComponent<EndAtTheResult>(*pilot->match);
    }
  } else if (options->autoplay) {
    MenuAutopilot& pilot = AttachMenuAutopilot(world);
    pilot.mode = options->mode >= 0 ? options->mode : GameMode::QuickPlay;
    pilot.matches = options->autoplay_matches;
    pilot.training = options->training;
    pilot.balls = options->autoplay_balls;
    pilot.skill = options->skill;
    pilot.t1 = options->t1;
    pilot.t2 = options->t2;
    pilot.overs = options->overs;
    pilot.stadium = options->stadium;
    pilot.pitch = options->pitch;
    pilot.on_finished = [](bool ok) {
      if (!ok) g_autoplay_failed = true;
      g_stop.store(true);
    };
    if (options->autoplay_economy) AttachEconomyAutopilot(world, pilot);
  }
  for (const auto& [at, signal] : {std::pair{options->kill_at, SIGKILL}, std::pair{options->term_at, SIGTERM}}) {
    if (at > 0) world.CreateObject("RaiseSignalAtFrame").AddComponent<RaiseSignalAtFrame>(at, signal);
  }
  if (options->ui_report) {
    const int status = app::RunUiReport(world, *options, g_stop);
    if (!engine::KeyValueStore::Shutdown()) return kExitFailed;
    return status;
  }
  long frames = 0;
  try {
    if (options->headless) {
      frames = app::RunHeadless(world, options->frame_time, options->frames, g_stop);
    } else {
      const app::WindowRun run = app::RunInWindow(world, *options, g_stop, started);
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
  return g_autoplay_failed ? kExitFailed : kExitOk;
}
