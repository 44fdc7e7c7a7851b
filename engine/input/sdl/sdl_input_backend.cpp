/*
 * Translates SDL events into engine events and holds them until the input state polls. Translate
 * first takes the window size, which the coordinate conversions depend on, then passes the event
 * to a helper for its kind; it returns true when at least one engine event was queued. The class
 * also remembers which fingers, buttons and keys are down. Losing focus or going to the background
 * ends them all at once, and real releases arriving later are then dropped because nothing is
 * recorded as held.
 */
#include "engine/input/sdl/sdl_input_backend.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

// SDL numbers the buttons left 1, middle 2, right 3, then the side buttons; the engine wants left 0, right 1,
// middle 2 so that the two common buttons come first. -1 for buttons it does not track.
int EngineButton(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

Key EngineKey(SDL_Scancode scancode) {
  // Already the same number today; spelled out because the phone's back control is a rule of play.
  if (scancode == SDL_SCANCODE_AC_BACK) return Key::Back;
  // Key has a fixed underlying type, so it can hold a code that has no enumerator; TranslateKey
  // turns away those outside the valid range.
  return static_cast<Key>(scancode);
}

}  // namespace

bool SdlInputBackend::Translate(const SDL_Event& event, int window_width, int window_height) {
  TakeWindowSize(window_width, window_height);
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return TranslateMouseButton(event.button);
    case SDL_MOUSEMOTION:
      return TranslateMouseMotion(event.motion);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return TranslateFinger(event.tfinger, event.type);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return TranslateKey(event.key);
    case SDL_TEXTINPUT:
      queue_.push_back(InputEvent::TextEvent(event.text.text));
      return true;
    case SDL_WINDOWEVENT:
      return TranslateWindow(event.window);
    // Handled like a loss of focus, since the releases may not reach an app that has left the
    // foreground.
    case SDL_APP_WILLENTERBACKGROUND:
      return ReleaseEverything();
    default:
      return false;
  }
}

void SdlInputBackend::PollEvents(std::uint64_t /*frame*/, std::vector<InputEvent>& out) {
  // Everything is handed over whatever the frame number; InputState spreads a press and its
  // release over two frames if they arrive together.
  out.insert(out.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  // Moving the events out leaves emptied ones behind, which must not be delivered again.
  queue_.clear();
}

void SdlInputBackend::OnTextInputChanged(bool active) {
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlInputBackend::TakeWindowSize(int width, int height) {
  // Compares with the size last passed in, not with width_ and height_, which Resized may have
  // changed since. If the caller passes 800x600, a resize event brings 1024x768 and the caller
  // still passes 800x600, the newer size stays.
  if (width == given_width_ && height == given_height_) return;
  given_width_ = width;
  given_height_ = height;
  // At least 1, so the conversions never scale by or flip around a negative number.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

glm::vec2 SdlInputBackend::FromWindow(int x, int y) const {
  const float px = static_cast<float>(x) * pixels_per_point_;
  const float py = static_cast<float>(y) * pixels_per_point_;
  // SDL counts y downwards from the top. With a height of 600 and one pixel per point, y 0 becomes
  // 599 and y 599 becomes 0.
  return {px, static_cast<float>(height_ - 1) - py};
}

glm::vec2 SdlInputBackend::FromNormalised(float x, float y) const {
  // SDL gives finger positions as shares of the window, so pixels_per_point_ plays no part. At a
  // height of 1081, y 0.25 becomes 0.75 * 1080 = 810.
  return {x * static_cast<float>(width_ - 1), (1.0f - y) * static_cast<float>(height_ - 1)};
}

bool SdlInputBackend::TranslateMouseButton(const SDL_MouseButtonEvent& button) {
  if (button.which == SDL_TOUCH_MOUSEID) return false;  // the finger events already told us
  const int id = EngineButton(button.button);
  if (id < 0) return false;
  const auto index = static_cast<std::size_t>(id);
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  // A release after focus loss already let the button go; a second one would end a later press early.
  if (!down && !buttons_held_[index]) return false;
  buttons_held_[index] = down;
  // Kept so that ReleaseEverything can let a button go where the mouse was last seen.
  mouse_position_ = FromWindow(button.x, button.y);
  queue_.push_back(InputEvent::Mouse(down ? InputEventType::MouseDown : InputEventType::MouseUp, id, mouse_position_));
  return true;
}

bool SdlInputBackend::TranslateMouseMotion(const SDL_MouseMotionEvent& motion) {
  if (motion.which == SDL_TOUCH_MOUSEID) return false;
  mouse_position_ = FromWindow(motion.x, motion.y);
  // A move belongs to no button, so the id is simply 0.
  queue_.push_back(InputEvent::Mouse(InputEventType::MouseMove, 0, mouse_position_));
  return true;
}

bool SdlInputBackend::TranslateFinger(const SDL_TouchFingerEvent& touch, Uint32 type) {
  if (touch.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse events already told us
  const glm::vec2 position = FromNormalised(touch.x, touch.y);
  Finger* finger = FindFinger(touch.touchId, touch.fingerId);
  if (type == SDL_FINGERDOWN) {
    // A second down for a finger already held keeps its number instead of adding another entry.
    if (!finger) {
      // The number is chosen before the entry is added, so the new finger does not count itself as
      // taken.
      fingers_.push_back(Finger{touch.touchId, touch.fingerId, FreeFingerNumber(), position});
      finger = &fingers_.back();
    }
    finger->position = position;
    queue_.push_back(InputEvent::Touch(InputEventType::TouchDown, finger->number, position));
    return true;
  }
  if (!finger) return false;  // went down before we listened, or already cancelled
  // Copied because erasing from fingers_ below invalidates the pointer.
  const int number = finger->number;
  if (type == SDL_FINGERMOTION) {
    finger->position = position;
    queue_.push_back(InputEvent::Touch(InputEventType::TouchMove, number, position));
  } else {
    std::erase_if(fingers_, [number](const Finger& f) { return f.number == number; });
    queue_.push_back(InputEvent::Touch(InputEventType::TouchUp, number, position));
  }
  return true;
}

bool SdlInputBackend::TranslateKey(const SDL_KeyboardEvent& key) {
  const Key code = EngineKey(key.keysym.scancode);
  // Also keeps the index below kKeyCount.
  if (!IsValidKey(code)) return false;
  const auto index = static_cast<std::size_t>(code);
  const bool down = key.type == SDL_KEYDOWN;
  // A held key gives one KeyDown. Once a focus loss has released it, its repeats do not press it
  // again.
  if (down && key.repeat != 0) return false;
  // The release of a key already let go by ReleaseEverything, or pressed before we listened, has
  // nothing to end.
  if (!down && !keys_held_[index]) return false;
  keys_held_[index] = down;
  queue_.push_back(InputEvent::KeyEvent(down ? InputEventType::KeyDown : InputEventType::KeyUp, code));
  return true;
}

bool SdlInputBackend::TranslateWindow(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The event's size is in window points, so it is scaled and rounded to whole pixels: 801
      // points at 1.25 make 1001.25, hence 1001.
      Resized(static_cast<int>(std::lround(static_cast<float>(window.data1) * pixels_per_point_)),
              static_cast<int>(std::lround(static_cast<float>(window.data2) * pixels_per_point_)));
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return ReleaseEverything();
    default:
      return false;
  }
}

void SdlInputBackend::Resized(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  // The event carries the size as given; the floor of 1 applies only to this class's own
  // conversions.
  queue_.push_back(InputEvent::ResizeEvent(width, height));
}

// Fingers are cancelled, while buttons and keys get ordinary releases. Two fingers and one key
// held give three events, and with nothing held it returns false.
bool SdlInputBackend::ReleaseEverything() {
  const std::size_t before = queue_.size();
  for (const Finger& finger : fingers_) {
    queue_.push_back(InputEvent::Touch(InputEventType::TouchCancel, finger.number, finger.position));
  }
  // Forgetting the fingers makes their later motion and up events find no entry, so they are
  // ignored.
  fingers_.clear();
  for (std::size_t b = 0; b < buttons_held_.size(); ++b) {
    if (!buttons_held_[b]) continue;
    queue_.push_back(InputEvent::Mouse(InputEventType::MouseUp, static_cast<int>(b), mouse_position_));
  }
  buttons_held_.reset();
  for (std::size_t k = 0; k < keys_held_.size(); ++k) {
    if (keys_held_[k]) queue_.push_back(InputEvent::KeyEvent(InputEventType::KeyUp, static_cast<Key>(k)));
  }
  keys_held_.reset();
  // The queue may already hold events from before this call, so its growth is what counts.
  return queue_.size() > before;
}

// Matches the device too, as finger ids from different devices may coincide. The pointer is good
// only until fingers_ changes.
SdlInputBackend::Finger* SdlInputBackend::FindFinger(SDL_TouchID device, SDL_FingerID finger) {
  const auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.device == device && f.finger == finger; });
  return it == fingers_.end() ? nullptr : &*it;
}

int SdlInputBackend::FreeFingerNumber() const {
  // Takes the lowest number not in use, from 1 because 0 is the mouse: with 1 and 3 held, the next
  // finger gets 2. A number freed and reused between two polls still works, as InputState makes
  // the new press wait a frame.
  int number = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [number](const Finger& f) { return f.number == number; })) {
    ++number;
  }
  return number;
}

}  // namespace engine
