#include "engine/render/gl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/input/sdl/sdl_input_backend.h"

namespace engine {

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
  // A desktop without a display would only have SDL probe each way of reaching one and complain about it.
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    error = "no display to open it on";
    return false;
  }
#endif
  // On X11 the context comes through GLX, which SDL falls back from to EGL where GLX offers no ES context: Mesa's
  // software renderer hands a GLX frame to the X server through shared memory, an EGL one through the socket, and
  // that copy cost a fifth of a frame at 1280x720.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  video_started_ = true;
  // With no display SDL falls back to drawing into memory, which nobody would see: unless that was asked for by name,
  // it is no window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display to open it on";
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // flat shadows darken each pixel once
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
  // A page's canvas gets a pixel for each of the screen's (CSS size times the device pixel ratio), so the UI's
  // text is sharp on a phone; the 3D view keeps to the share of them the renderer can afford.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  SDL_GL_SetSwapInterval(0);  // the frame loop keeps the pace
  TakeSizes();
  SDL_StopTextInput();  // typing reaches the game only while an input field asks
                        // for it
  return true;
}

bool SdlWindow::PumpEvents(SdlInputBackend* input) {
  bool open = true;
#ifdef __EMSCRIPTEN__
  // SDL sizes the canvas at the device's own ratio whenever the page is resized; a limit set since is kept here,
  // and a change heard by the input like any resize.
  const int wide = width_, high = height_;
  TakeSizes();
  if (input && (wide != width_ || high != height_)) {
    input->set_pixels_per_point(pixels_per_point_);
    input->Resized(width_, height_);
  }
#endif
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      // The event gives the window's own units; the input hears the drawable's pixels, read here.
      TakeSizes();
      if (input) {
        input->set_pixels_per_point(pixels_per_point_);
        input->Resized(width_, height_);
      }
      continue;
    }
    if (input) {
      input->set_pixels_per_point(pixels_per_point_);
      input->Translate(event, width_, height_);
    }
  }
  return open;
}

void SdlWindow::LimitPixelsPerPoint(float limit) {
  pixels_per_point_limit_ = limit >= 1.0f ? limit : 1.0f;
}

void SdlWindow::TakeSizes() {
#ifdef __EMSCRIPTEN__
  // The canvas's pixels: its CSS size times the device pixel ratio, or the limit where that is lower.
  double css_wide = 0.0, css_high = 0.0;
  emscripten_get_element_css_size("#canvas", &css_wide, &css_high);
  if (css_wide >= 1.0 && css_high >= 1.0) {
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), static_cast<double>(pixels_per_point_limit_));
    const int wide = std::max(1, static_cast<int>(std::floor(css_wide * ratio)));
    const int high = std::max(1, static_cast<int>(std::floor(css_high * ratio)));
    int now_wide = 0, now_high = 0;
    emscripten_get_canvas_element_size("#canvas", &now_wide, &now_high);
    if (now_wide != wide || now_high != high) emscripten_set_canvas_element_size("#canvas", wide, high);
    width_ = wide;
    height_ = high;
    pixels_per_point_ = static_cast<float>(static_cast<double>(wide) / css_wide);
    return;
  }
#endif
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  int points_wide = 0, points_high = 0;
  SDL_GetWindowSize(window_, &points_wide, &points_high);
  pixels_per_point_ = points_wide > 0 && width_ > 0 ? static_cast<float>(width_) / static_cast<float>(points_wide) : 1.0f;
}

void SdlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
