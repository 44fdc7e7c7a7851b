// What the synthesised effects cost to make: each is made once per process at start-up, so the recipes must
// stay cheap next to a scene build. One benchmark per recipe, at the length the match asks for.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "game/sound/sound_recipes.h"

namespace {

constexpr std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * 44100.0 + 0.5); }

void BM_BatHit(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sound_recipes::BatHit(Frames(0.4), 1));
}
void BM_CelebrationHorn(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sound_recipes::CelebrationHorn(Frames(3.0)));
}
void BM_Firework(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sound_recipes::Firework(Frames(1.2), 0));
}
void BM_Applause(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sound_recipes::Applause(Frames(4.0)));
}
void BM_CrowdAmbience(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sound_recipes::CrowdAmbience(Frames(6.0)));
}

BENCHMARK(BM_BatHit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CelebrationHorn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Firework)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Applause)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdAmbience)->Unit(benchmark::kMillisecond);

}  // namespace
