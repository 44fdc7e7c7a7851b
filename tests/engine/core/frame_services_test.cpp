// What the frame offers services: the world whose frame is running, calls at the very end of a frame, and the
// profile of where the frames' time goes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/system.h"
#include "engine/core/world.h"

namespace {

using engine::World;

// A system that notes which world is stepping while it runs.
class Witness : public engine::System {
 public:
  explicit Witness(World& /*world*/) {}
  const char* name() const override { return "witness"; }
  void OnFixedStep(float) override { ++fixed_steps; }
  void OnLateFrame(float) override { seen = World::Stepping(); }
  int fixed_steps = 0;
  World* seen = nullptr;
};

TEST(FrameServices, SteppingNamesTheWorldOnlyDuringItsFrame) {
  World world;
  Witness& witness = world.GetSystem<Witness>();
  EXPECT_EQ(World::Stepping(), nullptr);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(witness.seen, &world);
  EXPECT_EQ(World::Stepping(), nullptr);
}

TEST(FrameServices, EndOfFrameCallsRunOnceAfterEverythingElseIncludingTheOnesTheyAdd) {
  World world;
  std::vector<int> order;
  world.CallAtEndOfFrame([&] {
    order.push_back(1);
    world.CallAtEndOfFrame([&] { order.push_back(2); });
  });
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 2})) << "a call added by a call belongs to the same frame";
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(order.size(), 2u) << "each call runs once";
}

TEST(FrameServices, TheProfileCountsOnlyWhileSwitchedOnAndNamesEachSystem) {
  World world;
  Witness& witness = world.GetSystem<Witness>();
  world.Step(0.1f);
  EXPECT_EQ(world.profile().frames, 0);
  world.set_profiling(true);
  for (int i = 0; i < 5; ++i) world.Step(0.1f);
  const World::Profile& p = world.profile();
  EXPECT_EQ(p.frames, 5);
  ASSERT_EQ(p.system_seconds.count("witness"), 1u);
  EXPECT_GE(p.system_seconds.at("witness"), 0.0);
  EXPECT_GE(p.total_seconds, p.system_seconds.at("witness"));
  EXPECT_GE(p.OtherSeconds(), 0.0);
  EXPECT_GT(witness.fixed_steps, 0);
  world.set_profiling(false);
  world.Step(0.1f);
  EXPECT_EQ(world.profile().frames, 5);
}

}  // namespace
