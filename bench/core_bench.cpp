// Frame cost of the object model and the sequence scheduler.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  void OnFrame() override { angle += world().time().delta_time; }
};

// One frame of 1,000 active objects with a component each (target: under 50 µs).
void BM_FrameOf1000Objects(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) world.CreateObject("o").AddComponent<Spinner>();
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

class Waiter : public engine::Component {
 public:
  engine::Sequence Loop() {
    for (;;) co_await engine::NextFrame();
  }
};

// Resuming 10,000 sequences that wait a frame each.
void BM_Resume10000Sequences(benchmark::State& state) {
  engine::World world;
  auto& waiter = world.CreateObject("w").AddComponent<Waiter>();
  world.Step(1.0f / 60);
  for (int i = 0; i < 10000; ++i) waiter.StartSequence(waiter.Loop());
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10000Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
