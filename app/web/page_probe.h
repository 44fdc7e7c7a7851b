#pragma once
// The page's own test reads the running game through velmora_probe (page_probe.cpp); this names the world it reads.
#include "engine/core/world.h"

namespace app {

void ProbeWorld(engine::World& world);

}  // namespace app
