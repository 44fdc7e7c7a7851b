#include "app/game_window.h"

#include <SDL.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/sdl/sdl_mixer_backend.h"
#include "engine/input/input.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/simulated_ad_backend.h"
#include "engine/render/render_system.h"

namespace app {

namespace {

// The window's size, as a resize the input state hears first, so touches and the UI agree with it at once.
void TellSize(engine::SdlInputBackend& input, int width, int height) {
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.data1 = width;
  resized.window.data2 = height;
  input.Translate(resized, width, height);
}

}  // namespace

GameWindow::~GameWindow() {
  if (!installed_) return;
  world_.GetSystem<engine::RenderSystem>().set_backend(nullptr);
  engine::Input::RemoveBackend(&input_);
}

bool GameWindow::Open(const Options& options, int width, int height, std::string& error) {
  std::string why;
  if (!window_.Open("Velmora", width, height, why)) {
    error = "no window could open (" + why + "); run with --headless to play without one";
    return false;
  }
  if (!renderer_.Init(why)) {
    error = "the window cannot draw (" + why + "); run with --headless to play without one";
    return false;
  }
  engine::Input::AddBackend(&input_);
  installed_ = true;
  TellSize(input_, window_.width(), window_.height());
  renderer_.set_viewport(window_.width(), window_.height());
  engine::RenderSystem& render = world_.GetSystem<engine::RenderSystem>();
  render.set_backend(&renderer_);
  if (options.quality >= 0) render.set_quality(options.quality);
  // Sound where there is a device; without one the game plays on silent (the back end has said why, once).
  if (auto mixer = engine::SdlMixerBackend::Open()) world_.GetSystem<engine::AudioSystem>().SetBackend(std::move(mixer));
  if (options.simulated_ads) {
    world_.GetSystem<engine::PlatformSystem>().ads().SetBackend(std::make_unique<engine::SimulatedAdBackend>());
  }
  return true;
}

bool GameWindow::PumpEvents() {
  const bool open = window_.PumpEvents(&input_);
  renderer_.set_viewport(window_.width(), window_.height());
  return open;
}

}  // namespace app
