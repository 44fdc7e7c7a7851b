#pragma once
// The per-frame view of touches, keys, typed text and the screen, built from events.
//
// Advance() starts a new frame and applies queued events in order. A touch or key changes state at most once
// per frame: an event that would make a second change (the release of a touch that went down this frame, a
// new press after a release) stops the application, and it and everything after it wait for the next frame.
// So a quick tap whose down and up arrive together is seen as down in one frame and up in the next, and no
// query ever misses a press.
#include <bitset>
#include <deque>
#include <string>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

class InputState {
 public:
  // Starts a new frame, then applies events from the front of `queue`, removing those applied.
  void Advance(std::deque<InputEvent>& queue);
  void Clear();

  // Touches in the order they went down; those that ended in the previous frame are gone.
  int touch_count() const { return static_cast<int>(touches_.size()); }
  // A touch with phase None past the last one.
  Touch touch(int index) const;
  const Touch* FindTouch(int id) const;

  bool key(Key k) const { return IsValidKey(k) && held_[Index(k)]; }
  bool key_down(Key k) const { return IsValidKey(k) && down_[Index(k)]; }
  bool key_up(Key k) const { return IsValidKey(k) && up_[Index(k)]; }

  // Text typed this frame, UTF-8.
  const std::string& text() const { return text_; }

  int screen_width() const { return screen_width_; }
  int screen_height() const { return screen_height_; }
  void set_screen_size(int width, int height);

  glm::vec2 mouse_position() const { return mouse_position_; }
  // The mouse's left button acts as touch kMouseTouchId; on by default.
  bool mouse_as_touch() const { return mouse_as_touch_; }
  void set_mouse_as_touch(bool on) { mouse_as_touch_ = on; }

 private:
  struct TrackedTouch {
    Touch touch;
    bool changed = false;  // went down or ended in this frame
  };

  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  void BeginFrame();
  // False when the event has to wait for the next frame.
  bool Apply(const InputEvent& e);
  bool ApplyTouch(InputEventType type, int id, glm::vec2 position);
  TrackedTouch* Find(int id);

  std::vector<TrackedTouch> touches_;
  std::bitset<kKeyCount> held_, down_, up_, key_changed_;
  std::string text_;
  int screen_width_ = 1920;
  int screen_height_ = 1080;
  glm::vec2 mouse_position_{0.0f};
  bool mouse_as_touch_ = true;
};

}  // namespace engine
