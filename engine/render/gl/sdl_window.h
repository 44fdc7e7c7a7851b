#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context (EGL on a phone; on an X11 desktop GLX, also under Xvfb with
// Mesa's software renderer), its event pump, and the frame swap. Opening fails with a reason where there is no
// display; the caller then says so and points to the headless mode.
#include <string>

struct SDL_Window;

namespace engine {

class SdlInputBackend;

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // A resizable window of this many pixels with a current GL ES 3.0 context; false with the reason.
  bool Open(const std::string& title, int width, int height, std::string& error);
  // Hands every pending event to the input back end; false once the window has been asked to close.
  bool PumpEvents(SdlInputBackend* input);
  void Swap();

  // The drawable's pixels (a page's canvas: its CSS size times the device pixel ratio).
  int width() const { return width_; }
  int height() const { return height_; }
  // Drawable pixels to one of the window's own units (a CSS pixel in a page; 1 on the desktop).
  float pixels_per_point() const { return pixels_per_point_; }
  // At most this many pixels to a point from the next events on, where the screen has more: a page's canvas then
  // gets fewer pixels than the device pixel ratio gives, which a software renderer may need to keep its frames.
  // A desktop window has one pixel to a point whatever the limit.
  void LimitPixelsPerPoint(float limit);

 private:
  void TakeSizes();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  float pixels_per_point_ = 1.0f;
  float pixels_per_point_limit_ = 1000.0f;
  bool video_started_ = false;
};

}  // namespace engine
