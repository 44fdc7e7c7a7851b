/*
 * Moves knot i to the cloth node nodes[i] each frame, pairing the two lists up to the shorter one.
 */
#include "game/practice/net_knots.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/cloth.h"

void NetKnots::OnFrame() {
  if (!cloth) return;
  const std::vector<glm::vec3>& at = cloth->node_positions();
  const std::size_t n = std::min(nodes.size(), knots.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto node = static_cast<std::size_t>(nodes[i]);
    // A negative index turns huge in the cast, so this test skips it too.
    if (node < at.size()) knots[i]->transform().set_position(at[node]);
  }
}
