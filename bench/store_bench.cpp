// Flush cost of the stored state: the game flushes after every settings change and every scored ball.
// The store lives in VELMORA_BENCH_DIR if set (to measure a particular disk), else in the system temp directory;
// every run makes its own directory there and removes it afterwards.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"

namespace {

// A fresh directory, removed with everything in it (the store's log files too) when it goes.
class BenchDir {
 public:
  BenchDir() {
    const char* base = getenv("VELMORA_BENCH_DIR");
    std::error_code ec;
    const std::filesystem::path parent =
        (base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path(ec);
    std::string pattern = (parent / "velmora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  // False (and the benchmark skipped) when no directory could be made.
  bool Usable(benchmark::State& state) const {
    if (path_.empty()) state.SkipWithError("cannot create a directory for the store (VELMORA_BENCH_DIR?)");
    return !path_.empty();
  }
  std::filesystem::path store_path() const { return path_ / "progress.db"; }

 private:
  std::filesystem::path path_;
};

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
  const BenchDir dir;
  if (!dir.Usable(state)) return;
  engine::KeyValueStore store(dir.store_path());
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
BENCHMARK(BM_Flush100ChangedKeys)->Unit(benchmark::kMillisecond);

// One key, as after a settings slider or a scored ball.
void BM_FlushOneChangedKey(benchmark::State& state) {
  const BenchDir dir;
  if (!dir.Usable(state)) return;
  engine::KeyValueStore store(dir.store_path());
  FillLikeAGame(store);
  int round = 0;
  for (auto _ : state) {
    store.SetInt("BeatYourBestScore", ++round);
    if (!store.Flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_FlushOneChangedKey)->Unit(benchmark::kMillisecond);

// One delivery's bookkeeping as the scoring does it: the batsman's row, the shot and the innings, each written
// and flushed on its own.
void DeliveryWrites(engine::KeyValueStore& store, int round) {
  store.SetInt("BeatYourBestScore", round);
  store.Flush();
  store.SetInt("thisInning4", round);
  store.Flush();
  store.SetInt("mTotalScore", round);
  store.Flush();
}

void ReportCommits(benchmark::State& state, const engine::KeyValueStore& store, std::uint64_t before) {
  state.counters["commits"] =
      benchmark::Counter(static_cast<double>(store.commit_count() - before), benchmark::Counter::kAvgIterations);
}

// Each flush commits at once: how a delivery flushed before flushes were gathered per frame, and how it still
// flushes outside a frame.
void BM_DeliveryFlushes_CommittedSeparately(benchmark::State& state) {
  const BenchDir dir;
  if (!dir.Usable(state)) return;
  engine::KeyValueStore store(dir.store_path());
  FillLikeAGame(store);
  const std::uint64_t before = store.commit_count();
  int round = 0;
  for (auto _ : state) DeliveryWrites(store, ++round);
  ReportCommits(state, store, before);
}
BENCHMARK(BM_DeliveryFlushes_CommittedSeparately)->Unit(benchmark::kMillisecond);

// The scorer's hook in a frame of the game.
class Scorer : public engine::Component {
 public:
  engine::KeyValueStore* store = nullptr;
  int round = 0;

 protected:
  void OnFrame() override { DeliveryWrites(*store, ++round); }
};

// The same flushes made inside a frame: one commit at the frame's end. The time includes the frame itself.
void BM_DeliveryFlushes_MergedAtFrameEnd(benchmark::State& state) {
  const BenchDir dir;
  if (!dir.Usable(state)) return;
  engine::KeyValueStore store(dir.store_path());
  FillLikeAGame(store);
  engine::World world;
  world.CreateObject("scorer").AddComponent<Scorer>().store = &store;
  const std::uint64_t before = store.commit_count();
  for (auto _ : state) world.Step(1.0f / 60.0f);
  ReportCommits(state, store, before);
}
BENCHMARK(BM_DeliveryFlushes_MergedAtFrameEnd)->Unit(benchmark::kMillisecond);

// Start-up: open, check and load a full store.
void BM_OpenFullStore(benchmark::State& state) {
  const BenchDir dir;
  if (!dir.Usable(state)) return;
  {
    engine::KeyValueStore store(dir.store_path());
    FillLikeAGame(store);
  }
  for (auto _ : state) {
    engine::KeyValueStore store(dir.store_path());
    benchmark::DoNotOptimize(store.GetInt("TeamXI00"));
  }
}
BENCHMARK(BM_OpenFullStore)->Unit(benchmark::kMillisecond);

}  // namespace
