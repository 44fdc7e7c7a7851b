#pragma once
// `velmora --ui-report`: the run plays without a window to --after seconds of game time, then prints every
// visible text and control with its rectangle and one line per layout finding (engine/ui/ui_report.h); with
// --ui-report-on it plays on to the screen named and reports it as it opens.
#include <atomic>

#include "app/options.h"
#include "engine/core/world.h"

namespace app {

// Exit status: 0 without findings, 1 with any (or when the fonts to measure with are missing).
int RunUiReport(engine::World& world, const Options& options, const std::atomic<bool>& stop);

}  // namespace app
