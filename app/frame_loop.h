#pragma once
// The two ways the executable drives the world's frames.
#include <atomic>
#include <chrono>
#include <functional>

#include "engine/core/world.h"

namespace app {

// Steps the world at a fixed frame time without sleeping, so a seed and a frame time reproduce a run exactly.
// Stops after max_frames (0: never) or when stop becomes true. Returns the frames run.
long RunHeadless(engine::World& world, float frame_time, long max_frames, const std::atomic<bool>& stop);

// Where the real-time loop reads the time and waits; a test hands it a clock that only pretends to wait.
class FrameClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~FrameClock() = default;
  virtual TimePoint Now() = 0;
  virtual void SleepUntil(TimePoint when) = 0;
};

// The machine's monotonic clock and a real sleep.
FrameClock& SteadyFrameClock();

// Runs one frame every frame_time seconds of the clock, sleeping in between, and steps the world by the time
// that really passed, so the game keeps to the wall clock. After a stall of more than a frame (a slow frame, a
// suspended process) the schedule restarts from that moment instead of racing through unslept frames to catch
// up. Stops like RunHeadless; returns the frames run.
// `after_frame`, when given, runs after every frame (the window shows it and reads its events); returning
// false stops the run.
long RunRealTime(engine::World& world, float frame_time, long max_frames, const std::atomic<bool>& stop,
                 FrameClock& clock, const std::function<bool()>& after_frame = {});

}  // namespace app
