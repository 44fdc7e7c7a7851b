/*
 * Drives coroutine sequences and delayed calls on components and checks when each wait resumes,
 * what stops them and what a thrown exception does. The bodies in Runner push numbers into marks,
 * so its contents show how far a coroutine has got after a given time. The fixture builds a fresh
 * world and steps it once, and from there time moves only when a test steps the world. The last
 * two tests build their own worlds and judge by the running count, the log and a shared pointer's
 * use count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/frame_times.h"

namespace {

using engine::Component;
using engine::Sequence;
using engine::SequenceHandle;
using engine::World;

// Each body marks with numbers of its own (0 to 2, 10, 20 to 24, 30), so one list tells apart
// sequences that run side by side.
class Runner : public Component {
 public:
  std::vector<int> marks;
  bool flag = false;

  Sequence Timed() {
    marks.push_back(0);
    co_await engine::Wait(1.0f);
    marks.push_back(1);
    co_await engine::WaitReal(1.0f);
    marks.push_back(2);
  }
  Sequence RealOnly() {
    co_await engine::WaitReal(0.5f);
    marks.push_back(10);
  }
  Sequence Inner() {
    marks.push_back(20);
    co_await engine::NextFrame();
    marks.push_back(21);
  }
  // Awaiting Inner holds this body until Inner has returned, so 21 comes before 22.
  Sequence Outer() {
    co_await Inner();
    marks.push_back(22);
    co_await engine::WaitUntil([this] { return flag; });
    marks.push_back(23);
    co_await engine::NextPhysicsStep();
    marks.push_back(24);
  }
  // Never returns, so it ends only when something stops it; until then it marks once a frame.
  Sequence Forever() {
    for (;;) {
      co_await engine::NextFrame();
      marks.push_back(30);
    }
  }
};

struct SequenceTest : ::testing::Test {
  World world;
  Runner* runner = nullptr;
  void SetUp() override {
    runner = &world.CreateObject("runner").AddComponent<Runner>();
    world.Step(kFrame);
  }
  // Runs for the given seconds of unscaled time.
  void RunFor(float seconds) { world.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
};

TEST_F(SequenceTest, RunsAtOnceToItsFirstWaitThenWaitsScaledAndRealTime) {
  runner->StartSequence(runner->Timed());
  EXPECT_EQ(runner->marks, (std::vector<int>{0}));
  RunFor(0.9f);
  EXPECT_EQ(runner->marks.size(), 1u);
  RunFor(0.2f);
  EXPECT_EQ(runner->marks, (std::vector<int>{0, 1}));
  // The real wait starts only when the scaled one ends, near 1.0 s, so it is over near 2.0 s; the
  // total here is 2.15 s.
  RunFor(1.05f);
  EXPECT_EQ(runner->marks, (std::vector<int>{0, 1, 2}));
}

TEST_F(SequenceTest, TimeScaleZeroHaltsScaledWaitsAndPhysicsButNotRealWaits) {
  world.set_time_scale(0.0f);
  const auto steps = world.time().physics_step_count;
  runner->StartSequence(runner->Timed());
  runner->StartSequence(runner->RealOnly());
  RunFor(5.0f);
  EXPECT_EQ(runner->marks, (std::vector<int>{0, 10}));
  EXPECT_EQ(world.time().physics_step_count, steps);
  world.set_time_scale(1.0f);
  // 1.1 s covers the one-second scaled wait but leaves only about 0.1 s of the real wait behind
  // it, so 2 is still missing.
  RunFor(1.1f);
  EXPECT_EQ(runner->marks, (std::vector<int>{0, 10, 1}));
}

TEST_F(SequenceTest, NestedSequencesConditionsAndPhysicsSteps) {
  runner->StartSequence(runner->Outer());
  EXPECT_EQ(runner->marks, (std::vector<int>{20}));
  world.Step(kFrame);
  // Inner's end and Outer's next line fall in the same step: returning from a nested sequence
  // costs no extra frame.
  EXPECT_EQ(runner->marks, (std::vector<int>{20, 21, 22}));
  RunFor(0.5f);
  EXPECT_EQ(runner->marks.size(), 3u) << "waits for the condition";
  runner->flag = true;
  world.Step(kFrame);
  EXPECT_EQ(runner->marks.back(), 23);
  // A frame of 0.02 s is one whole fixed step, so a physics step is sure to fall in it.
  world.Step(0.02f);
  EXPECT_EQ(runner->marks.back(), 24);
}

TEST_F(SequenceTest, StopsByHandleAllAtOnceAndWithItsObject) {
  SequenceHandle a = runner->StartSequence(runner->Forever());
  world.Step(kFrame);
  EXPECT_EQ(runner->marks.size(), 1u);
  EXPECT_TRUE(runner->IsRunning(a));
  runner->StopSequence(a);
  // Stopping also clears the caller's handle.
  EXPECT_FALSE(a);
  world.Step(kFrame);
  EXPECT_EQ(runner->marks.size(), 1u);

  runner->StartSequence(runner->Forever());
  runner->StartSequence(runner->Forever());
  runner->StopAllSequences();
  world.Step(kFrame);
  EXPECT_EQ(runner->marks.size(), 1u);

  runner->StartSequence(runner->Forever());
  runner->object().SetActive(false);
  runner->object().SetActive(true);
  world.Step(kFrame);
  // Switching the object on again does not resume what switching it off stopped.
  EXPECT_EQ(runner->marks.size(), 1u) << "deactivation stops the object's sequences";
  EXPECT_FALSE(runner->StartSequence(Sequence()));

  runner->object().SetActive(false);
  engine::Log::Capture capture;
  EXPECT_FALSE(runner->StartSequence(runner->Forever())) << "an inactive object starts nothing";
  EXPECT_EQ(world.running_sequence_count(), 0u);
}

TEST_F(SequenceTest, DestroyedOwnerStopsItsSequencesAndDelayedCalls) {
  int called = 0;
  runner->StartSequence(runner->Forever());
  runner->Invoke("later", 0.5f, [&] { ++called; });
  EXPECT_TRUE(runner->IsInvoking("later"));
  runner->object().Destroy();
  RunFor(1.0f);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(world.running_sequence_count(), 0u);
}

TEST_F(SequenceTest, DelayedCallsRunOnceInScaledTimeAndCanBeCancelled) {
  int a = 0, b = 0;
  runner->Invoke("a", 0.5f, [&] { ++a; });
  runner->Invoke("b", 0.5f, [&] { ++b; });
  runner->CancelInvoke("b");
  RunFor(0.4f);
  EXPECT_EQ(a, 0);
  RunFor(0.2f);
  EXPECT_EQ(a, 1);
  RunFor(1.0f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

class Failing : public Component {
 public:
  Sequence Throws() {
    // Waiting first puts the throw inside a world step, not inside StartSequence.
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  }
};

TEST(Sequences, AFailingSequenceIsLoggedAndStoppedWithoutStoppingTheWorld) {
  World world;
  auto& f = world.CreateObject("f").AddComponent<Failing>();
  world.Step(kFrame);
  engine::Log::Capture capture;
  f.StartSequence(f.Throws());
  world.RunFrames(3);
  EXPECT_TRUE(capture.Contains("boom"));
  EXPECT_EQ(world.running_sequence_count(), 0u);
}

}  // namespace

namespace {

// A condition that owns something (here a shared count) must be destroyed exactly once.
class Owner : public engine::Component {
 public:
  // The flag is taken by value, so the coroutine frame keeps one share and the lambda's capture
  // another.
  engine::Sequence WaitForFlag(std::shared_ptr<bool> flag) {
    auto raised = [flag] { return *flag; };
    co_await engine::WaitUntil(raised);
  }
};

TEST(Sequences, AConditionOwningStateIsReleasedOnce) {
  engine::World world;
  auto& owner = world.CreateObject("o").AddComponent<Owner>();
  world.Step(kFrame);
  auto flag = std::make_shared<bool>(false);
  owner.StartSequence(owner.WaitForFlag(flag));
  world.RunFrames(3);
  *flag = true;
  world.RunFrames(3);
  EXPECT_EQ(world.running_sequence_count(), 0u);
  // Only the test's own pointer is left; a leaked copy of the condition would hold the count above
  // 1.
  EXPECT_EQ(flag.use_count(), 1) << "every copy of the condition was released, none twice";
}

}  // namespace
