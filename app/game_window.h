#pragma once
// The window a player sees the game in, with what hangs on it: the GL renderer installed in the world's render
// system, the SDL input back end fed with the window's events, and sound where there is a device. Shared by the
// desktop's window loop and the page in a browser, which differ only in who calls each frame.
#include <string>

#include "app/options.h"
#include "engine/core/world.h"
#include "engine/input/sdl/sdl_input_backend.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/sdl_window.h"

namespace app {

class GameWindow {
 public:
  explicit GameWindow(engine::World& world) : world_(world) {}
  // Takes the renderer and the input back end out of the world again.
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens a window of this size and everything on it; false with a message for the player, which says how to
  // play without a window.
  bool Open(const Options& options, int width, int height, std::string& error);
  // Hands the pending events to the input and follows the window's size; false once it was asked to close.
  bool PumpEvents();
  // Shows the frame just drawn.
  void Swap() { window_.Swap(); }

  engine::SdlWindow& window() { return window_; }
  engine::GlRenderer& renderer() { return renderer_; }
  engine::SdlInputBackend& input() { return input_; }

 private:
  // The renderer and the UI follow the window's size and its pixels to a point.
  void FollowScreen();

  engine::World& world_;
  engine::SdlWindow window_;
  engine::GlRenderer renderer_;
  engine::SdlInputBackend input_;
  bool installed_ = false;
};

}  // namespace app
