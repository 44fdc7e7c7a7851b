#pragma once
// Input from an SDL window. The window owns the SDL_Window and pumps SDL's events; it hands each one to
// Translate(), which queues what the engine should hear, and the input state collects the queue once a frame.
// Not thread-safe: Translate() and PollEvents() both belong to the thread that pumps events.
//
// Positions are pixel indices with the origin at the bottom left and y up: the bottom row is 0 and the top row
// height - 1, as x runs from 0 to width - 1.
#include <SDL2/SDL_events.h>

#include <bitset>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/input_backend.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"

namespace engine {

class SdlInputBackend : public InputBackend {
 public:
  SdlInputBackend() = default;
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  // Queues the input events `event` stands for; true when it queued any. The window size is the one the caller
  // knows; a size change SDL reports wins over it until the caller passes a different size, so events pumped
  // right behind a resize flip with the new height even before the caller has caught up.
  bool Translate(const SDL_Event& event, int window_width, int window_height);
  // Pixels to one of the window's own units, in which SDL gives the mouse's positions and the window's size (a
  // page's CSS pixels at a device pixel ratio; 1 on the desktop). Positions are in pixels all the same.
  void set_pixels_per_point(float pixels) { pixels_per_point_ = pixels > 0.0f ? pixels : 1.0f; }
  // The window's drawable now has this many pixels, as its owner read them: queued as a resize, and later
  // positions flip with it (as with a size change SDL reports).
  void Resized(int width, int height);

  void PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) override;
  void OnTextInputChanged(bool active) override;

 private:
  struct Finger {
    SDL_TouchID device = 0;
    SDL_FingerID finger = 0;
    int number = 0;  // the id the engine sees, from 1
    glm::vec2 position{0.0f};
  };

  void TakeWindowSize(int width, int height);
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromNormalised(float x, float y) const;

  bool TranslateMouseButton(const SDL_MouseButtonEvent& button);
  bool TranslateMouseMotion(const SDL_MouseMotionEvent& motion);
  bool TranslateFinger(const SDL_TouchFingerEvent& touch, Uint32 type);
  bool TranslateKey(const SDL_KeyboardEvent& key);
  bool TranslateWindow(const SDL_WindowEvent& window);
  // The system took the input away (focus lost, app sent to the background): every finger is cancelled and
  // every button and key released, so nothing stays pressed while nobody can lift it.
  bool ReleaseEverything();

  Finger* FindFinger(SDL_TouchID device, SDL_FingerID finger);
  int FreeFingerNumber() const;

  std::vector<InputEvent> queue_;
  std::vector<Finger> fingers_;  // held fingers, in the order they went down
  std::bitset<8> buttons_held_;  // by engine button id
  std::bitset<kKeyCount> keys_held_;
  glm::vec2 mouse_position_{0.0f};
  int given_width_ = -1;  // the size the caller last passed
  int given_height_ = -1;
  int width_ = 1;  // the size positions are flipped with
  int height_ = 1;
  float pixels_per_point_ = 1.0f;
};

}  // namespace engine
