#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/asset_paths.h"
#include "app/headless_loop.h"
#include "app/options.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/data_error.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/match_scene.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop.store(true); }
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  const auto assets = app::FindAssetsDir(options->assets, argv[0]);
  if (assets.empty()) {
    std::fprintf(stderr, "velmora: no game data found; set VELMORA_ASSETS or pass --assets DIR\n");
    return 1;
  }

  GameData data;
  try {
    data = LoadGameData(assets);
    CheckMatchScene(data);  // a broken layout stops the game now, not when the first match loads
  } catch (const DataError& e) {
    std::fprintf(stderr, "velmora: %s\n", e.what());
    return 1;
  }

  engine::Random::Global().Seed(options->seed_given ? options->seed : engine::Clock::NowTicks());
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::World world;
  RegisterGameScenes(world, data);
  world.LoadSceneNow(kSplashScene);
  world.LoadSceneNow(kMenuScene);
  if (!options->headless) {
    std::printf("velmora: no window yet on this build; running headless (Ctrl-C stops)\n");
  }
  const long frames = app::RunHeadless(world, options->frame_time, options->frames, g_stop);
  std::printf("velmora: ran %ld frames\n", frames);
  // Orderly exit: whatever was written since the last flush reaches storage now.
  return engine::KeyValueStore::Shutdown() ? 0 : 1;
}
