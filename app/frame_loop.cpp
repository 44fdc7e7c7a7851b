/*
 * Drives World::Step in two ways: RunHeadless passes the same frame time at every step, while
 * RunRealTime sleeps to a schedule and passes the time measured between frames. Both ask
 * KeepRunning before a frame, so a stop request lets the current step finish.
 */
#include "app/frame_loop.h"

#include <thread>

namespace app {

namespace {

bool KeepRunning(long frames, long max_frames, const std::atomic<bool>& stop) {
  return !stop.load(std::memory_order_relaxed) && (max_frames == 0 || frames < max_frames);
}

class SteadyClock final : public FrameClock {
 public:
  TimePoint Now() override { return std::chrono::steady_clock::now(); }
  void SleepUntil(TimePoint when) override { std::this_thread::sleep_until(when); }
};

}  // namespace

long RunHeadless(engine::World& world, float frame_time, long max_frames, const std::atomic<bool>& stop) {
  long frames = 0;
  while (KeepRunning(frames, max_frames, stop)) {
    world.Step(frame_time);
    ++frames;
  }
  return frames;
}

FrameClock& SteadyFrameClock() {
  static SteadyClock clock;
  return clock;
}

long RunRealTime(engine::World& world, float frame_time, long max_frames, const std::atomic<bool>& stop,
                 FrameClock& clock, const std::function<bool()>& after_frame) {
  using Duration = FrameClock::TimePoint::duration;
  const Duration frame = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(frame_time));
  FrameClock::TimePoint due = clock.Now();
  FrameClock::TimePoint previous = due - frame;  // the first frame counts as one frame time
  long frames = 0;
  while (KeepRunning(frames, max_frames, stop)) {
    clock.SleepUntil(due);
    const FrameClock::TimePoint now = clock.Now();
    // With frames of 0.1 s, waking 0.25 s late moves the schedule to now, and the next frame is
    // due 0.1 s from here. Waking 0.05 s late leaves it alone, so the next wait is shorter and the
    // delay is made up.
    if (now - due > frame) due = now;
    world.Step(std::chrono::duration<float>(now - previous).count());
    previous = now;
    ++frames;
    due += frame;
    if (after_frame && !after_frame()) break;
  }
  return frames;
}

}  // namespace app
