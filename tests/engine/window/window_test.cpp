// The window and its renderer on a display of the tests' own (Xvfb with Mesa's software rendering): a scene
// draws a frame that is not blank, a text's rectangle holds glyphs, and a button pressed with the mouse
// through SDL shows pressed where it is drawn. Skipped, saying why, where no virtual display starts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/sdl/sdl_input_backend.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/sdl_window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "tests/support/virtual_display.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The GL driver keeps allocations it frees only when it is unloaded, if at all; the leak checker would blame
// them on whoever was running. What these tests allocate is left out of the check (every other suite checks
// the engine's own).
void StopLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
}
void ResumeLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.available()) GTEST_SKIP() << "no virtual display: " << display_.reason();
    StopLeakCheck();
    leak_check_stopped_ = true;
    setenv("DISPLAY", display_.name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    ASSERT_TRUE(window_.Open("test", kWidth, kHeight, error)) << error;
    ASSERT_TRUE(renderer_.Init(error)) << error;
    renderer_.set_viewport(window_.width(), window_.height());
    world_.GetSystem<engine::RenderSystem>().set_backend(&renderer_);
    engine::Input::AddBackend(&input_);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = window_.width();
    resized.window.data2 = window_.height();
    input_.Translate(resized, window_.width(), window_.height());
  }
  void TearDown() override {
    engine::Input::RemoveBackend(&input_);
    world_.GetSystem<engine::RenderSystem>().set_backend(nullptr);
  }
  ~WindowTest() override {
    if (leak_check_stopped_) ResumeLeakCheck();
  }

  // One frame as the game's window runs it: events in, the world stepped (and drawn), the picture kept.
  std::vector<std::uint8_t> Frame() {
    window_.PumpEvents(&input_);
    world_.Step(1.0f / 60.0f);
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = renderer_.ReadPixels(w, h);
    window_.Swap();
    return pixels;
  }
  // The colours inside a screen rectangle (origin bottom left, as the UI gives it).
  std::set<std::uint32_t> ColorsIn(const std::vector<std::uint8_t>& rgba, const engine::UiRect& r) const {
    std::set<std::uint32_t> colors;
    const int w = window_.width(), h = window_.height();
    for (int y = std::max(0, static_cast<int>(r.min.y)); y < std::min(h, static_cast<int>(r.max.y)); ++y) {
      for (int x = std::max(0, static_cast<int>(r.min.x)); x < std::min(w, static_cast<int>(r.max.x)); ++x) {
        const std::size_t at =
            (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        colors.insert(static_cast<std::uint32_t>(rgba[at]) << 16 | static_cast<std::uint32_t>(rgba[at + 1]) << 8 |
                      rgba[at + 2]);
      }
    }
    return colors;
  }
  void Click(glm::vec2 at, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(at.x);
    e.button.y = window_.height() - 1 - static_cast<int>(at.y);
    SDL_PushEvent(&e);
  }

  bool leak_check_stopped_ = false;
  VirtualDisplay display_;
  engine::SdlWindow window_;
  engine::GlRenderer renderer_;
  engine::SdlInputBackend input_;
  engine::World world_;
};

TEST_F(WindowTest, AMeshSeenByTheCameraIsDrawnOverTheSky) {
  engine::SceneObject& camera = world_.CreateObject("camera");
  camera.transform().set_position({0.0f, 1.0f, -5.0f});
  camera.transform().LookAt({0.0f, 1.0f, 0.0f});
  camera.AddComponent<engine::CameraBrain>();
  engine::SceneObject& cube = world_.CreateObject("cube");
  cube.transform().set_position({0.0f, 1.0f, 0.0f});
  auto& look = cube.AddComponent<engine::MeshRenderer>();
  look.mesh = std::make_shared<const engine::Mesh>(engine::Box({1.0f, 1.0f, 1.0f}));
  look.materials[0].color = {0.9f, 0.1f, 0.1f, 1.0f};
  const std::vector<std::uint8_t> frame = Frame();
  const engine::UiRect whole{{0.0f, 0.0f}, {static_cast<float>(kWidth), static_cast<float>(kHeight)}};
  const engine::UiRect middle{{kWidth / 2.0f - 10.0f, kHeight / 2.0f - 10.0f},
                              {kWidth / 2.0f + 10.0f, kHeight / 2.0f + 10.0f}};
  EXPECT_GT(ColorsIn(frame, whole).size(), 1u) << "a blank frame";
  for (const std::uint32_t c : ColorsIn(frame, middle))
    EXPECT_GT((c >> 16) & 0xFF, 2 * ((c >> 8) & 0xFF)) << "the red cube is in the middle";
}

TEST_F(WindowTest, TheSkyFadesFromTheHorizonUpToTheZenith) {
  engine::SceneObject& camera = world_.CreateObject("camera");
  camera.transform().set_position({0.0f, 1.0f, 0.0f});
  camera.transform().LookAt({0.0f, 1.0f, 10.0f});  // level: the horizon across the middle of the picture
  camera.AddComponent<engine::CameraBrain>();
  engine::RenderSettings& sky = world_.GetSystem<engine::RenderSystem>().settings;
  sky.sky = {0.0f, 0.0f, 1.0f, 1.0f};
  sky.sky_horizon = {1.0f, 1.0f, 1.0f, 1.0f};
  const std::vector<std::uint8_t> frame = Frame();
  const auto red_at = [&](int x, int y) { return frame[(static_cast<std::size_t>(y) * kWidth + x) * 4]; };
  const int x = kWidth / 2;
  EXPECT_GT(red_at(x, kHeight / 2 - 4), 200) << "near the horizon the sky is the horizon's white";
  EXPECT_LT(red_at(x, 1), 120) << "high up it is the zenith's blue";
  EXPECT_GT(red_at(x, kHeight / 4), red_at(x, 1)) << "and in between it fades";
}

TEST_F(WindowTest, ATextHoldsGlyphsAndAButtonPressedWithTheMouseShowsPressed) {
  engine::UiLayout layout = engine::UiLayout::FromString(R"({
    "type": "canvas",
    "children": [
      { "type": "text", "id": "title", "anchor": "top", "position": [0, -100], "size": [800, 120],
        "text": "VELMORA", "font_size": 96, "color": "#FFFFFFFF" },
      { "type": "button", "id": "go", "anchor": "center", "position": [0, -200], "size": [400, 160], "color": "#2080F0FF" }
    ]
  })",
                                                         "window_test.json", world_);
  Frame();
  engine::UiSystem& ui = world_.GetSystem<engine::UiSystem>();
  engine::UiRect title, go;
  ASSERT_TRUE(ui.ScreenRectOf(layout.Object("title"), title));
  ASSERT_TRUE(ui.ScreenRectOf(layout.Object("go"), go));
  const std::vector<std::uint8_t> idle = Frame();
  EXPECT_GE(ColorsIn(idle, title).size(), 3u) << "glyphs bring their letters and the soft edges between";

  Click(go.center(), SDL_MOUSEBUTTONDOWN);
  Frame();
  const std::vector<std::uint8_t> pressed = Frame();
  EXPECT_TRUE(layout.Get<engine::Button>("go").pressed());
  EXPECT_NE(ColorsIn(idle, go), ColorsIn(pressed, go)) << "the pressed tint shows";
  Click(go.center(), SDL_MOUSEBUTTONUP);
  Frame();
  EXPECT_FALSE(layout.Get<engine::Button>("go").pressed());
}

}  // namespace
