#include "app/window_run.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_window.h"
#include "app/png_file.h"
#include "engine/core/log.h"
#include "engine/input/sdl/sdl_input_backend.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/sdl_window.h"
#include "engine/render/render_system.h"
#include "game/core/app_controller.h"
#include "game/sound/sound_bank.h"

namespace app {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The machine's clock, remembering when the frame loop last read it: the loop reads it just before each frame,
// so that is where the frame's work begins.
class FrameStartClock : public FrameClock {
 public:
  TimePoint Now() override {
    last_ = SteadyFrameClock().Now();
    return last_;
  }
  void SleepUntil(TimePoint when) override { SteadyFrameClock().SleepUntil(when); }
  TimePoint last() const { return last_; }

 private:
  TimePoint last_{};
};

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Frames back to back, each stepped by the frame time as the game would, timed from its start to the picture
// being handed to the screen.
long BenchFrames(engine::World& world, GameWindow& game_window, const Options& options) {
  engine::SdlWindow& window = game_window.window();
  engine::SdlInputBackend& input = game_window.input();
  engine::GlRenderer& renderer = game_window.renderer();
  // The moment to be measured is reached at headless speed; a few drawn frames then paint every texture it shows
  // before the clock starts.
  if (options.after > 0.0f) {
    engine::RenderSystem& render = world.GetSystem<engine::RenderSystem>();
    render.set_backend(nullptr);
    while (world.time().time < options.after) {
      if (!window.PumpEvents(&input)) return 0;
      world.Step(options.frame_time);
    }
    render.set_backend(&renderer);
    constexpr int kWarmUpFrames = 30;
    for (int i = 0; i < kWarmUpFrames && window.PumpEvents(&input); ++i) {
      world.Step(options.frame_time);
      window.Swap();
    }
  }
  std::vector<double> millis;
  millis.reserve(static_cast<std::size_t>(options.bench_frames));
  float smallest_share = 1.0f;
  float largest_share = 0.0f;
  const std::uint64_t ui_frames_before = renderer.ui().frames(), ui_rebuilds_before = renderer.ui().rebuilds();
  for (long i = 0; i < options.bench_frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (!window.PumpEvents(&input)) break;
    renderer.set_viewport(window.width(), window.height());
    world.Step(options.frame_time);
    window.Swap();
    millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    renderer.resolution().Report(static_cast<float>(millis.back()));
    smallest_share = std::min(smallest_share, renderer.last_share());
    largest_share = std::max(largest_share, renderer.last_share());
  }
  std::vector<double> sorted = millis;
  std::sort(sorted.begin(), sorted.end());
  const auto at = [&](double share) {
    return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * sorted.size()))];
  };
  std::printf("velmora: %zu frames at %dx%d, quality %d: median %.2f ms, 95th %.2f ms, 99th %.2f ms; "
              "%d draw calls, %zu triangles a frame; 3D view at %.2f to %.2f of the window; UI built again on %llu of "
              "%llu frames; peak memory %.0f MB\n",
              millis.size(), window.width(), window.height(), world.GetSystem<engine::RenderSystem>().quality(),
              at(0.5), at(0.95), at(0.99), renderer.draw_calls(), renderer.triangles(),
              static_cast<double>(smallest_share), static_cast<double>(largest_share),
              static_cast<unsigned long long>(renderer.ui().rebuilds() - ui_rebuilds_before),
              static_cast<unsigned long long>(renderer.ui().frames() - ui_frames_before), PeakResidentMegabytes());
  return static_cast<long>(millis.size());
}

}  // namespace

WindowRun RunInWindow(engine::World& world, const Options& options, const std::atomic<bool>& stop,
                      std::chrono::steady_clock::time_point started) {
  WindowRun run;
  GameWindow window(world);
  std::string error;
  if (!window.Open(options, kWidth, kHeight, error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    run.ok = false;
    return run;
  }
  std::printf("velmora: playing in a %dx%d window (close it or press Ctrl-C to stop)\n", window.window().width(),
              window.window().height());
  std::fflush(stdout);  // say it now, also when stdout is a pipe
  // The effects' sound is made beside the frame loop before the match needs it, not by the first frame that
  // plays each one; joined whichever way the run ends.
  struct JoinedThread {
    std::thread thread;
    ~JoinedThread() {
      if (thread.joinable()) thread.join();
    }
  };
  const JoinedThread sounds{std::thread([] { SoundBank::MakeAllSamples(); })};
  if (options.bench_frames > 0) {
    run.frames = BenchFrames(world, window, options);
    return run;
  }

  bool menu_shown = false;
  FrameStartClock clock;
  const auto after_frame = [&]() {
    if (!options.screenshot.empty() && world.time().time >= options.after) {
      int w = 0, h = 0;
      const std::vector<std::uint8_t> pixels = window.renderer().ReadPixels(w, h);
      std::string why;
      if (!WritePng(options.screenshot, w, h, pixels, why)) {
        std::fprintf(stderr, "velmora: the screenshot was not written: %s\n", why.c_str());
        run.ok = false;
      }
      return false;
    }
    window.Swap();
    // Screenshots keep the quality's finest view: only play moves the resolution.
    if (options.screenshot.empty()) {
      window.renderer().resolution().Report(
          std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - clock.last()).count());
    }
    if (!menu_shown && world.current_scene().index() == SceneNumber::Menu) {
      menu_shown = true;
      const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      engine::Log::Debug("velmora: the first menu frame was drawn " + std::to_string(static_cast<long>(ms)) +
                         " ms after start-up began");
    }
    return window.PumpEvents();
  };
  // The first frame's events and size reach the input state before it starts.
  window.PumpEvents();
  run.frames = RunRealTime(world, options.frame_time, options.frames, stop, clock, after_frame);
  return run;
}

}  // namespace app
