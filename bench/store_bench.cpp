// Flush cost of the stored state: the game flushes after every settings change and every scored ball.
// The store lives in VELMORA_BENCH_DIR if set (to measure a particular disk), else in the system temp directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"

namespace {

std::filesystem::path BenchDir() {
  const char* base = getenv("VELMORA_BENCH_DIR");
  std::string pattern =
      ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "velmora-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / "velmora-bench";
  return pattern;
}

// A store the size of a long career: squads, tournament, shop and statistics keys.
void FillLikeAGame(engine::KeyValueStore& store) {
  for (int team = 0; team < 10; ++team) {
    for (int player = 0; player < 16; ++player) {
      store.SetString("PlayersName" + std::to_string(team) + std::to_string(player), "Player Name");
    }
    for (int slot = 0; slot < 11; ++slot) store.SetInt("TeamXI" + std::to_string(team) + std::to_string(slot), slot);
  }
  store.Flush();
}

void BM_Flush100ChangedKeys(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::KeyValueStore store(dir / "progress.db");
    FillLikeAGame(store);
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("stat" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
      ++round;
      for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], round + static_cast<int>(i));
      if (!store.Flush()) state.SkipWithError("flush failed");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Flush100ChangedKeys)->Unit(benchmark::kMillisecond);

// One key, as after a settings slider or a scored ball.
void BM_FlushOneChangedKey(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    engine::KeyValueStore store(dir / "progress.db");
    FillLikeAGame(store);
    int round = 0;
    for (auto _ : state) {
      store.SetInt("BeatYourBestScore", ++round);
      if (!store.Flush()) state.SkipWithError("flush failed");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushOneChangedKey)->Unit(benchmark::kMillisecond);

// Start-up: open, check and load a full store.
void BM_OpenFullStore(benchmark::State& state) {
  const auto dir = BenchDir();
  const auto path = dir / "progress.db";
  {
    engine::KeyValueStore store(path);
    FillLikeAGame(store);
  }
  for (auto _ : state) {
    engine::KeyValueStore store(path);
    benchmark::DoNotOptimize(store.GetInt("TeamXI00"));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenFullStore)->Unit(benchmark::kMillisecond);

}  // namespace
