/*
 * Checks the pacing of the real-time loop and the stopping of both loops without real waiting.
 * FakeClock supplies the time and moves on when the loop sleeps or a frame spends some; FrameProbe
 * sits in the world and notes the clock at its frames. Comparing those notes with a schedule
 * worked out by hand shows when the loop ran them.
 */
#include "app/frame_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "engine/core/component.h"

namespace {

using std::chrono::duration;
using std::chrono::duration_cast;
using TimePoint = app::FrameClock::TimePoint;

// Time that passes only when the loop sleeps or a frame takes long, so pacing is checked without waiting.
class FakeClock : public app::FrameClock {
 public:
  TimePoint Now() override { return now_; }
  void SleepUntil(TimePoint when) override {
    // A moment already past leaves the clock alone, so a late loop does not turn time back.
    if (when > now_) now_ = when;
  }
  void Spend(double seconds) { now_ += duration_cast<TimePoint::duration>(duration<double>(seconds)); }
  double Seconds() const { return duration<double>(now_.time_since_epoch()).count(); }

 private:
  // Starts at the clock's epoch, so the first frame is noted at 0 seconds.
  TimePoint now_{};
};

// Notes when each frame runs, can make chosen frames slow, and can ask the loop to stop.
class FrameProbe : public engine::Component {
 public:
  FrameProbe(FakeClock* clock, std::atomic<bool>* stop) : clock_(clock), stop_(stop) {}
  std::vector<double> frame_times;
  int slow_frame = -1;
  double slow_seconds = 0;
  int stop_after = -1;

 protected:
  void OnFrame() override {
    frame_times.push_back(clock_ ? clock_->Seconds() : 0.0);
    // slow_frame is an index from 0 and stop_after a count: 3 slows the fourth frame, 7 stops
    // after the seventh. The default -1 matches neither.
    if (static_cast<int>(frame_times.size()) - 1 == slow_frame) clock_->Spend(slow_seconds);
    if (static_cast<int>(frame_times.size()) == stop_after) stop_->store(true);
  }

 private:
  FakeClock* clock_;
  std::atomic<bool>* stop_;
};

constexpr float kFixedFrame = 0.02f;

TEST(RealTimeLoop, SleepsToEachFrameAndStepsByTheTimeThatPassed) {
  engine::World world;
  FakeClock clock;
  std::atomic<bool> stop{false};
  auto& probe = world.CreateObject("probe").AddComponent<FrameProbe>(&clock, &stop);
  EXPECT_EQ(app::RunRealTime(world, kFixedFrame, 50, stop, clock), 50);
  ASSERT_EQ(probe.frame_times.size(), 50u);
  for (std::size_t i = 0; i < probe.frame_times.size(); ++i) EXPECT_NEAR(probe.frame_times[i], i * kFixedFrame, 1e-6);
  EXPECT_NEAR(world.time().unscaled_time, 50 * kFixedFrame, 1e-4) << "game time keeps to the clock";
}

TEST(RealTimeLoop, AStallMovesTheScheduleOnInsteadOfRacingToCatchUp) {
  engine::World world;
  FakeClock clock;
  std::atomic<bool> stop{false};
  auto& probe = world.CreateObject("probe").AddComponent<FrameProbe>(&clock, &stop);
  probe.slow_frame = 3;
  probe.slow_seconds = 0.5;
  app::RunRealTime(world, kFixedFrame, 8, stop, clock);
  // Frame 3 starts at 0.06 and lasts until 0.56. Frame 4 is due by then and runs at once, and the
  // next ones follow at 0.58, 0.60 and 0.62 rather than bunching at 0.56 to make up the lost time.
  const double stall_end = 3 * kFixedFrame + 0.5;
  const std::vector<double> expected = {
      0, kFixedFrame, 2 * kFixedFrame, 3 * kFixedFrame, stall_end, stall_end + kFixedFrame, stall_end + 2 * kFixedFrame, stall_end + 3 * kFixedFrame};
  ASSERT_EQ(probe.frame_times.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(probe.frame_times[i], expected[i], 1e-6) << i;
}

TEST(FrameLoops, BothStopWhenAskedAndHeadlessStepsExactlyTheFrameTime) {
  for (const bool real_time : {false, true}) {
    SCOPED_TRACE(real_time ? "real time" : "headless");
    engine::World world;
    FakeClock clock;
    std::atomic<bool> stop{false};
    auto& probe = world.CreateObject("probe").AddComponent<FrameProbe>(&clock, &stop);
    probe.stop_after = 7;
    // A frame limit of 0 means no limit here, so the stop flag is what ends the run. The frame
    // that raises it still counts, hence 7 frames and 0.14 seconds of game time.
    const long frames =
        real_time ? app::RunRealTime(world, kFixedFrame, 0, stop, clock) : app::RunHeadless(world, kFixedFrame, 0, stop);
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(world.time().frame_count, 7u);
    EXPECT_NEAR(world.time().unscaled_time, 7 * kFixedFrame, 1e-4);
  }
}

}  // namespace
