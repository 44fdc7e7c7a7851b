#pragma once
// The page's own test reads the running game through velmora_probe (page_probe.cpp); this names the world it reads.
#include "engine/core/world.h"
#include "engine/render/gl/gl_renderer.h"

namespace app {

void ProbeWorld(engine::World& world);
// The renderer whose 3D view's share the probe reports.
void ProbeRenderer(const engine::GlRenderer& renderer);

}  // namespace app
