#pragma once
// The world a run plays, as the command line asks: its match chosen, the scenes registered, the splash (and the
// scene asked for) loaded, and the autopilot of --autoplay attached. Shared by every front end of the game: the
// desktop executable and the page in a browser.
#include <atomic>

#include "app/options.h"
#include "engine/core/world.h"
#include "game/scenes/game_data.h"

namespace app {

// How a run ends by itself: --autoplay sets `stop` once it is done, and `autoplay_failed` when the menu
// autopilot found no way on for its mode.
struct RunEnd {
  std::atomic<bool> stop{false};
  bool autoplay_failed = false;
};

// False, with a message printed, when the command line names a match that cannot be played.
bool SetUpGame(engine::World& world, const Options& options, const GameData& data, RunEnd& end);

}  // namespace app
