/*
 * Steps the world in a tight loop, testing the stop flag and the frame limit before each step.
 */
#include "app/headless_loop.h"

namespace app {

long RunHeadless(engine::World& world, float frame_time, long max_frames, const std::atomic<bool>& stop) {
  long frames = 0;
  while (!stop.load(std::memory_order_relaxed) && (max_frames == 0 || frames < max_frames)) {
    world.Step(frame_time);
    ++frames;
  }
  return frames;
}

}  // namespace app
