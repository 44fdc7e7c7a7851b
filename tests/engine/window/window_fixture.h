#pragma once
// A window and its renderer on a display of the tests' own (Xvfb with Mesa's software rendering), fed through the
// SDL input back end as the game's window is. Skips, saying why, where no virtual display starts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/sdl/sdl_input_backend.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/sdl_window.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/virtual_display.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

class WindowFixture : public ::testing::Test {
 protected:
  explicit WindowFixture(int width = 640, int height = 360) : width_(width), height_(height) {}

  void SetUp() override {
    if (!display_.available()) GTEST_SKIP() << "no virtual display: " << display_.reason();
    // The GL driver keeps allocations it frees only when it is unloaded, if at all; the leak checker would blame
    // them on whoever was running. What these tests allocate is left out of the check.
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
    leak_check_stopped_ = true;
#endif
    setenv("DISPLAY", display_.name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    ASSERT_TRUE(window_.Open("test", width_, height_, error)) << error;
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
  ~WindowFixture() override {
#if defined(__SANITIZE_ADDRESS__)
    if (leak_check_stopped_) __lsan_enable();
#endif
  }

  // The world's camera at eye, looking at target.
  engine::CameraBrain& AddCamera(glm::vec3 eye, glm::vec3 target) {
    engine::SceneObject& camera = world_.CreateObject("camera");
    camera.transform().set_position(eye);
    camera.transform().LookAt(target);
    return camera.AddComponent<engine::CameraBrain>();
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
  // The colour at a screen point (origin bottom left, as the UI gives it), as 0xRRGGBB.
  std::uint32_t ColorAt(const std::vector<std::uint8_t>& rgba, int x, int y) const {
    const int w = window_.width(), h = window_.height();
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const std::size_t at =
        (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return static_cast<std::uint32_t>(rgba[at]) << 16 | static_cast<std::uint32_t>(rgba[at + 1]) << 8 | rgba[at + 2];
  }
  // The colours inside a screen rectangle.
  std::set<std::uint32_t> ColorsIn(const std::vector<std::uint8_t>& rgba, const engine::UiRect& r) const {
    std::set<std::uint32_t> colors;
    const int w = window_.width(), h = window_.height();
    for (int y = std::max(0, static_cast<int>(r.min.y)); y < std::min(h, static_cast<int>(r.max.y)); ++y) {
      for (int x = std::max(0, static_cast<int>(r.min.x)); x < std::min(w, static_cast<int>(r.max.x)); ++x) {
        colors.insert(ColorAt(rgba, x, y));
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

  int width_, height_;
  bool leak_check_stopped_ = false;
  VirtualDisplay display_;
  engine::SdlWindow window_;
  engine::GlRenderer renderer_;
  engine::SdlInputBackend input_;
  engine::World world_;
};
