#include "app/ui_report_run.h"

#include <cstdio>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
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
// Frames a screen reached by --ui-report-on is given to settle: a quarter of a second.
constexpr int kSettleFrames = 15;

// Whether `path` ends with the names `tail` gives, whole names only ("Card/_panel" is not "BattingCard/_panel").
bool PathEndsWith(const std::string& path, const std::string& tail) {
  if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
  return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

// Looked for among the shown objects only: the hidden screens of a match are most of its objects.
bool ShownUnder(const engine::SceneObject& o, const std::string& tail, const std::string& last_name) {
  if (!o.active_in_hierarchy()) return false;
  if (o.name() == last_name && PathEndsWith(engine::UiPathOf(o), tail)) return true;
  for (const engine::Transform* child : o.transform().children()) {
    if (ShownUnder(child->object(), tail, last_name)) return true;
  }
  return false;
}

bool OnScreen(engine::World& world, const std::string& tail) {
  const std::string last_name = tail.substr(tail.rfind('/') + 1);
  for (const engine::Scene* scene : {&world.current_scene(), &world.persistent_scene()}) {
    for (const engine::SceneObject* root : scene->roots()) {
      if (ShownUnder(*root, tail, last_name)) return true;
    }
  }
  return false;
}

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
  long frames = 0;
  const auto step = [&] {
    world.Step(options.frame_time);
    ui.Layout();
    ++frames;
  };
  const auto stopped = [&] {
    return stop.load(std::memory_order_relaxed) || (options.frames > 0 && frames >= options.frames);
  };
  const auto playing = [&] { return world.time().unscaled_time < give_up && !stopped(); };
  while (world.time().time < options.after && playing()) step();
  if (!options.ui_report_on.empty()) {
    // A whole match may lie between --after and the screen asked for.
    const double wait_until = world.time().unscaled_time + 3600.0;
    while (!OnScreen(world, options.ui_report_on) && world.time().unscaled_time < wait_until && !stopped()) step();
    if (!OnScreen(world, options.ui_report_on)) {
      std::fprintf(stderr, "velmora: --ui-report-on: %s never came on screen\n", options.ui_report_on.c_str());
      engine::InstallTextMeasurer(nullptr);
      return 1;
    }
  }
  engine::UiReport report = engine::InspectScreen(ui, ScreenMomentRules(world));
  double reported_at = world.time().time;
  if (!options.ui_report_on.empty()) {
    // The screen as it stands once settled: what places itself by the last layout (the caption over a bottom
    // panel) follows a panel that opens a frame late, so the report is taken a moment on, or at the screen's
    // last frame when it closes sooner.
    for (int frame = 0; frame < kSettleFrames && !stop.load(std::memory_order_relaxed); ++frame) {
      step();
      if (!OnScreen(world, options.ui_report_on)) break;
      report = engine::InspectScreen(ui, ScreenMomentRules(world));
      reported_at = world.time().time;
    }
  }
  engine::InstallTextMeasurer(nullptr);
  std::printf("ui-report at %.2f s of game time\n%s", reported_at, engine::FormatUiReport(report).c_str());
  std::printf("ui-report: %zu findings\n", report.findings.size());
  return report.findings.empty() ? 0 : 1;
}

}  // namespace app
