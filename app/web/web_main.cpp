// The game in a browser's page. The same game as the desktop's, set up by the same code (app/game_setup.h,
// app/game_window.h); what differs is who calls each frame: the browser does, once per display refresh, and the
// page never blocks. The page's address is its command line (web/pre.js): "?autoplay" plays by itself.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/game_window.h"
#include "app/options.h"
#include "app/start_up.h"
#include "app/web/commentary_fetch.h"
#include "app/web/page_probe.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/web/browser_storage.h"
#include "engine/platform/web/browser_url_opener.h"
#include "engine/render/dynamic_resolution.h"
#include "engine/render/render_pace.h"
#include "engine/render/render_system.h"
#include "engine/store/key_value_store.h"

namespace {

// The page's first size, before the browser's own takes over: a phone held sideways.
constexpr int kWidth = 844;
constexpr int kHeight = 390;

struct Page {
  app::Options options;
  GameData data;
  engine::World world;
  app::RunEnd end;
  std::unique_ptr<app::GameWindow> window;
  engine::RenderPace pace;
  double last_frame_ms = 0.0;
  long frames = 0;
  bool hidden = false;
};

Page* g_page = nullptr;

// Progress is kept, and the page says how the run went, as the desktop's exit does.
void Finish(Page& page) {
  emscripten_cancel_main_loop();
  const bool saved = engine::KeyValueStore::Shutdown();
  engine::SaveToBrowserStorage();
  std::printf("velmora: ran %ld frames\n", page.frames);
  if (!saved) std::fprintf(stderr, "velmora: progress could not be saved\n");
  if (page.end.autoplay_failed) std::fprintf(stderr, "velmora: the autopilot found no way through the menu\n");
  EM_ASM({ Module['velmoraFinished'] = $0; }, saved && !page.end.autoplay_failed ? 0 : 1);
}

// A frame that came a refresh or more after the one before it cost more than its own work shows: the browser
// draws the picture after the frame has returned, and the GPU's part of it is not in the work.
constexpr double kMissedRefreshMs = 1.5 * 1000.0 / 60.0;

void Frame(void* arg) {
  Page& page = *static_cast<Page*>(arg);
  const double now = emscripten_get_now();
  // The first frame, and the first after the page was hidden, count as one frame of a 60 Hz display.
  const bool first = page.last_frame_ms <= 0.0;
  const double elapsed = first ? 1000.0 / 60.0 : now - page.last_frame_ms;
  page.last_frame_ms = now;
  page.window->PumpEvents();
  page.world.Step(static_cast<float>(elapsed / 1000.0));
  ++page.frames;
  // The 3D view's share follows the frames' work as the desktop window's does; between qualities (and below
  // the lowest, the canvas's pixels) the pace steps only where the share has reached the end of its range.
  engine::DynamicResolution& view = page.window->renderer().resolution();
  const double work = emscripten_get_now() - now;
  if (!first) view.Report(static_cast<float>(elapsed > kMissedRefreshMs ? std::max(work, elapsed) : work));
  engine::RenderSystem& render = page.world.GetSystem<engine::RenderSystem>();
  if (page.options.quality < 0) {
    page.pace.set_screen_pixels_per_point(static_cast<float>(emscripten_get_device_pixel_ratio()));
    const int quality = page.pace.Next(render.quality(), elapsed, view);
    if (quality != render.quality()) render.set_quality(quality);
    page.window->window().LimitPixelsPerPoint(page.pace.pixels_per_point_limit());
  }
  if (page.end.stop.load()) Finish(page);
}

// A hidden page may never come back: a phone ends background tabs as it likes. Everything is saved as it goes,
// and the game stands still until it is seen again.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  Page& page = *g_page;
  const bool hidden = event->hidden != 0;
  if (hidden == page.hidden) return EM_FALSE;
  page.hidden = hidden;
  if (hidden) {
    emscripten_pause_main_loop();
    engine::KeyValueStore::Instance().Flush();  // between frames: a commit now, then the copy it starts
    engine::SaveToBrowserStorage();
  } else {
    page.last_frame_ms = 0.0;
    page.pace.Restart();
    emscripten_resume_main_loop();
  }
  return EM_FALSE;
}

// What a command line can ask of the desktop's executable but a page has no use for.
std::optional<std::string> NotForThePage(const app::Options& options) {
  if (options.headless) return "--headless";
  if (!options.screenshot.empty()) return "--screenshot";
  if (options.bench_frames > 0) return "--bench-frames";
  if (!options.data_dir.empty()) return "--data-dir";
  if (!options.assets.empty()) return "--assets";
  if (options.frames > 0) return "--frames";
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<app::Options> options = app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 2;
  }
  if (const auto refused = NotForThePage(*options)) {
    std::fprintf(stderr, "velmora: %s has no use in the page\n", refused->c_str());
    return 2;
  }
  engine::UseBrowserStorage();
  app::FetchCommentaryWhenSpoken();
  std::optional<GameData> loaded = app::LoadCheckedGameData({}, argv[0], "velmora");
  if (!loaded) return 1;

  // Lives as long as the page: the browser calls its frames after main has returned.
  g_page = new Page{.options = *options, .data = std::move(*loaded)};
  Page& page = *g_page;
  engine::Random::Global().Seed(options->seed_given ? options->seed : engine::Clock::NowTicks());
  if (!app::SetUpGame(page.world, page.options, page.data, page.end)) return 2;
  app::ProbeWorld(page.world);
  page.world.GetSystem<engine::PlatformSystem>().SetUrlOpener(std::make_unique<engine::BrowserUrlOpener>());
  page.window = std::make_unique<app::GameWindow>(page.world);
  if (!page.window->Open(page.options, kWidth, kHeight, error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 1;
  }
  app::ProbeRenderer(page.window->renderer());
  std::printf("velmora: playing in a %dx%d page at %.2f pixels to a CSS pixel\n", page.window->window().width(),
              page.window->window().height(), static_cast<double>(page.window->window().pixels_per_point()));
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  page.window->PumpEvents();
  // Once per display refresh; the page's script goes on, and main's own stack is left behind.
  emscripten_set_main_loop_arg(Frame, &page, 0, EM_TRUE);
  return 0;
}
