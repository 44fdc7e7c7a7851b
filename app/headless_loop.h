#pragma once
#include <atomic>

#include "engine/core/world.h"

namespace app {

// Steps the world at a fixed frame time without sleeping, so a seed and a frame time reproduce a run exactly.
// Stops after max_frames (0: never) or when stop becomes true. Returns the frames run.
long RunHeadless(engine::World& world, float frame_time, long max_frames, const std::atomic<bool>& stop);

}  // namespace app
