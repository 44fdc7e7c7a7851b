#pragma once
// The game's own layout rules for the layout report: panels that belong to a moment of play and must be gone
// once it has passed (the chase banner and the ball's speed under the result, a carry with no ball in the air).
#include <vector>

#include "engine/ui/ui_report.h"

namespace engine {
class World;
}

// Rules over the world's current scene; each reports a stale panel it sees as a finding.
std::vector<engine::UiRule> ScreenMomentRules(engine::World& world);
