// Thirty animated figures (a fielding side, batsmen, umpires, keeper, bowler and a few presentation figures)
// advanced by one 60 Hz frame, each posing its full jointed skeleton from the shipped clips.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/anim/skeleton.h"
#include "engine/core/world.h"

namespace {

// VELMORA_ASSETS wins when it is set, even to an empty string, which leaves just the relative path
// "anim". Otherwise the directory is reached from this source file's own path, two levels up and
// into assets/anim, so the source tree has to be still there at run time.
std::filesystem::path AnimDir() {
  if (const char* assets = std::getenv("VELMORA_ASSETS")) return std::filesystem::path(assets) / "anim";
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "anim";
}

void BM_Advance30Animators(benchmark::State& state) {
  engine::AnimationLibrary library;
  if (!library.LoadDirectory(AnimDir())) {
    state.SkipWithError("animation data did not load");
    return;
  }
  engine::World world;
  struct Figure {
    const char* set;
    const char* trigger;  // something in motion, as during a live ball
    const char* flag;
  };
  // The named roles come to 16: ten fielders, keeper, bowler, batsman, runner and two umpires. The
  // loop below fills up to 30, so 14 are crowd.
  std::vector<Figure> cast;
  for (int i = 0; i < 10; ++i) cast.push_back({"fielder", nullptr, "Run"});
  cast.push_back({"keeper", nullptr, "Run"});
  cast.push_back({"bowler_fast", "bowl", nullptr});
  cast.push_back({"batsman_right", "Hit", "ready"});
  cast.push_back({"runner", nullptr, "run"});
  cast.push_back({"umpire", "four", nullptr});
  cast.push_back({"umpire", nullptr, nullptr});
  while (cast.size() < 30) cast.push_back({"crowd", nullptr, nullptr});

  std::vector<engine::Animator*> animators;
  for (std::size_t i = 0; i < cast.size(); ++i) {
    engine::SceneObject& body = world.CreateObject("figure " + std::to_string(i));
    engine::CreateSkeleton(world, body);
    auto& a = body.AddComponent<engine::Animator>(library.FindSet(cast[i].set));
    if (cast[i].flag) a.SetBool(cast[i].flag, true);
    if (cast[i].trigger) a.SetTrigger(cast[i].trigger);
    // Spreads the figures over AnimId 0 to 3, so those sharing a set do not all get the same
    // number.
    a.SetInteger("AnimId", static_cast<int>(i % 4));
    animators.push_back(&a);
  }
  world.FlushCreated();
  auto& system = world.GetSystem<engine::AnimatorSystem>();
  constexpr float kFrame = 1.0f / 60.0f;
  // The first pass over the new animators runs here, outside the timed loop.
  system.OnLateFrame(kFrame);

  for (auto _ : state) {
    // Calls the one system rather than World::Step, so no other part of a frame is timed.
    system.OnLateFrame(kFrame);
    benchmark::ClobberMemory();
  }
  state.counters["animators"] = static_cast<double>(system.active_count());
}
BENCHMARK(BM_Advance30Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
