#include "app/game_window.h"


#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/sdl/sdl_mixer_backend.h"
#include "engine/input/input.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/simulated_ad_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace app {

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
  // The window's size, as a resize the input state hears first, so touches and the UI agree with it at once.
  input_.set_pixels_per_point(window_.pixels_per_point());
  input_.Resized(window_.width(), window_.height());
  FollowScreen();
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
  FollowScreen();
  return open;
}

void GameWindow::FollowScreen() {
  renderer_.set_viewport(window_.width(), window_.height());
  // Sizes a player sees are in points: a finger's reach, and the 3D view's share, which on a dense screen is
  // drawn at fewer of the pixels than the UI.
  const float pixels_per_point = window_.pixels_per_point();
  renderer_.resolution().set_pixels_per_point(pixels_per_point);
  world_.GetSystem<engine::UiSystem>().set_least_touch_pixels(engine::kLeastTouchPoints * pixels_per_point);
}

}  // namespace app
