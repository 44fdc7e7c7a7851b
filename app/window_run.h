#pragma once
// The game in its window: opens it, draws every frame of the world there, feeds its mouse, touch and keys to
// the engine, and keeps to real time; with a screenshot asked for, writes it and stops.
#include <atomic>
#include <chrono>
#include <optional>

#include "app/options.h"
#include "engine/core/world.h"

namespace app {

struct WindowRun {
  long frames = 0;
  bool ok = true;  // false: no window could open, or the screenshot was not written (the reason was printed)
};

// `started` is when the process began its work; the debug log tells how long after it the first menu frame
// was on the screen.
WindowRun RunInWindow(engine::World& world, const Options& options, const std::atomic<bool>& stop,
                      std::chrono::steady_clock::time_point started);

}  // namespace app
