#include "app/ui_report_run.h"

#include <cstdio>
#include <string>

#include "engine/input/input.h"
#include "engine/render/gl/shaped_text_measurer.h"
#include "engine/ui/ui_report.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/screen_moments.h"

namespace app {

namespace {

// The window's size, so the rectangles printed are the pixels a player's screen shows; a phone's is asked for
// with --screen (its pixels then being its points).
constexpr int kScreenWidth = 1280, kScreenHeight = 720;

}  // namespace

int RunUiReport(engine::World& world, const Options& options, const std::atomic<bool>& stop) {
  engine::ShapedTextMeasurer measurer;
  std::string error;
  if (!measurer.Load(engine::DefaultFontFiles(), error)) {
    std::fprintf(stderr, "velmora: --ui-report cannot measure texts: %s\n", error.c_str());
    return 1;
  }
  engine::InstallTextMeasurer(&measurer);
  engine::Input::SetScreenSize(options.screen_width > 0 ? options.screen_width : kScreenWidth,
                               options.screen_height > 0 ? options.screen_height : kScreenHeight);
  // Game time stands still while the game is paused; the wall of unscaled time keeps a pause from holding the
  // report back for ever.
  const double give_up = static_cast<double>(options.after) * 4.0 + 120.0;
  // Laid out every frame as a window does, so what places itself by the last layout (the caption above the
  // bottom panels) stands where a player would see it.
  engine::UiSystem& ui = world.GetSystem<engine::UiSystem>();
  // A finger's reach as a window gives it, at one pixel to a point.
  ui.set_least_touch_pixels(engine::kLeastTouchPoints);
  while (world.time().time < options.after && world.time().unscaled_time < give_up &&
         !stop.load(std::memory_order_relaxed)) {
    world.Step(options.frame_time);
    ui.Layout();
  }
  const engine::UiReport report = engine::InspectScreen(ui, ScreenMomentRules(world));
  engine::InstallTextMeasurer(nullptr);
  std::printf("ui-report at %.2f s of game time\n%s", world.time().time, engine::FormatUiReport(report).c_str());
  std::printf("ui-report: %zu findings\n", report.findings.size());
  return report.findings.empty() ? 0 : 1;
}

}  // namespace app
