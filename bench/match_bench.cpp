// One whole twenty-over match, played headless through the real match scene by the computer and the autopilot,
// as the simulation plays them. Target: at least 1,000 times real time on one core, under 200 MB of peak
// resident memory. Reported: game seconds per wall second, the peak resident set, where the time went by
// system (physics, animation, the rest: components, sequences, UI), and the share spent inside the physics
// library's own step (bullet_step_share), the part of the match no change of ours can make cheaper.
//
// Its store lives in a directory of its own, removed afterwards; the game data comes from the source tree.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/store/key_value_store.h"
#include "game/autoplay/autoplay_match.h"
#include "game/core/app_controller.h"
#include "game/match/match_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"

namespace {

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_TwentyOverMatch(benchmark::State& state) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "velmora-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::filesystem::path dir = pattern;
  const GameData data = LoadGameData(VELMORA_SOURCE_ASSETS);
  double game_seconds = 0.0;
  double wall_seconds = 0.0;
  engine::World::Profile profile;
  double simulation_seconds = 0.0;
  bool finished = true;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    engine::KeyValueStore::ResetInstance(dir / "progress.db");
    AppController::ResetForTesting();
    MatchManager::ResetStatics();
    engine::World world;
    RegisterGameScenes(world, data);
    world.LoadSceneNow(SceneNumber::Splash);
    world.set_profiling(true);
    AutoplaySetup setup;
    setup.overs = 20;
    setup.seed = seed++;
    const auto start = std::chrono::steady_clock::now();
    finished = PlayWholeMatch(world, setup) != nullptr && finished;
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game_seconds += world.time().time;
    profile = world.profile();
    if (const auto* physics = world.FindSystem<engine::PhysicsWorld>()) simulation_seconds = physics->simulation_seconds();
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
  }
  std::filesystem::remove_all(dir, ec);
  if (!finished) state.SkipWithError("a match did not finish");
  state.counters["times_real_time"] = wall_seconds > 0.0 ? game_seconds / wall_seconds : 0.0;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  if (profile.total_seconds > 0.0) {
    for (const auto& [name, seconds] : profile.system_seconds) {
      if (seconds / profile.total_seconds >= 0.01) state.counters[name + "_share"] = seconds / profile.total_seconds;
    }
    state.counters["rest_share"] = profile.OtherSeconds() / profile.total_seconds;
    state.counters["bullet_step_share"] = simulation_seconds / profile.total_seconds;
  }
}
BENCHMARK(BM_TwentyOverMatch)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
