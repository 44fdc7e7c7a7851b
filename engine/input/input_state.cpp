/*
 * Applies queued input events to the touches, key bits and text that queries read. Advance() has
 * BeginFrame() drop what held for the last frame only, then feeds events to Apply() until one
 * returns false. The changed flags on touches and keys carry the one-change rule: an event that
 * would change the same touch or key twice stays at the front of the queue and holds back those
 * behind it.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

void InputState::Clear() {
  touches_.clear();
  held_.reset();
  down_.reset();
  up_.reset();
  key_changed_.reset();
  text_.clear();
}

void InputState::set_screen_size(int width, int height) {
  // A minimised window reports zero; later divisions by the screen size must stay finite.
  screen_width_ = std::max(1, width);
  screen_height_ = std::max(1, height);
}

Touch InputState::touch(int index) const {
  if (index < 0 || index >= touch_count()) return Touch{};
  return touches_[static_cast<std::size_t>(index)].touch;
}

// The pointer reaches into touches_, so it holds only until the next Advance() or Clear(). A touch
// that ended this frame is still found.
const Touch* InputState::FindTouch(int id) const {
  for (const auto& t : touches_) {
    if (t.touch.id == id) return &t.touch;
  }
  return nullptr;
}

InputState::TrackedTouch* InputState::Find(int id) {
  for (auto& t : touches_) {
    if (t.touch.id == id) return &t;
  }
  return nullptr;
}

void InputState::BeginFrame() {
  // Ended touches must go before the loop below, which would turn their phase back to Stationary
  // and keep them alive.
  std::erase_if(touches_, [](const TrackedTouch& t) { return t.touch.ended(); });
  for (auto& t : touches_) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.delta = glm::vec2(0.0f);
    t.changed = false;
  }
  down_.reset();
  up_.reset();
  key_changed_.reset();
  text_.clear();
}

void InputState::Advance(std::deque<InputEvent>& queue) {
  BeginFrame();
  while (!queue.empty()) {
    // BeginFrame() has cleared the changed flags, so the first event is never refused and the
    // queue cannot stall. When down, move and up arrive together, down and move apply now and up
    // waits one frame.
    if (!Apply(queue.front())) break;
    queue.pop_front();
  }
}

bool InputState::ApplyTouch(InputEventType type, int id, glm::vec2 position) {
  if (!Finite(position)) return true;  // a broken event is dropped, never stored
  TrackedTouch* t = Find(id);
  switch (type) {
    case InputEventType::TouchDown:
      if (!t) {
        TrackedTouch added;
        added.touch = Touch{id, TouchPhase::Began, position, glm::vec2(0.0f), position};
        added.changed = true;
        touches_.push_back(added);
        return true;
      }
      if (t->changed) return false;  // lifted this frame and pressed again: the new press is next frame's
      [[fallthrough]];               // a repeated down of a held touch is only a move
    case InputEventType::TouchMove:
      if (!t || t->touch.ended()) return true;
      if (position != t->touch.position) {
        // Several moves in a frame add up: x going from 10 to 14 to 20 gives a delta of 10. A
        // touch that began this frame keeps the phase Began.
        t->touch.delta += position - t->touch.position;
        t->touch.position = position;
        if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
      }
      return true;
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel:
      if (!t || t->touch.ended()) return true;
      if (t->changed) return false;  // went down this frame: the release is next frame's
      t->touch.delta += position - t->touch.position;
      t->touch.position = position;
      t->touch.phase = type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
      t->changed = true;
      return true;
    default:
      return true;
  }
}

bool InputState::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel:
      return ApplyTouch(e.type, e.id, e.position);
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
      if (Finite(e.position)) mouse_position_ = e.position;
      if (!mouse_as_touch_ || e.id != 0) return true;
      return ApplyTouch(e.type == InputEventType::MouseDown ? InputEventType::TouchDown : InputEventType::TouchUp,
                        kMouseTouchId, e.position);
    case InputEventType::MouseMove:
      if (Finite(e.position)) mouse_position_ = e.position;
      // With the left button up there is no held mouse touch, so hovering changes only the mouse
      // position.
      return mouse_as_touch_ ? ApplyTouch(InputEventType::TouchMove, kMouseTouchId, e.position) : true;
    case InputEventType::KeyDown: {
      if (!IsValidKey(e.key)) return true;
      const std::size_t k = Index(e.key);
      if (held_[k]) return true;  // auto-repeat
      // The key was released earlier in this frame; pressing it now would make key_up and key_down
      // true together.
      if (key_changed_[k]) return false;
      held_[k] = down_[k] = key_changed_[k] = true;
      return true;
    }
    case InputEventType::KeyUp: {
      if (!IsValidKey(e.key)) return true;
      const std::size_t k = Index(e.key);
      // A release of a key that is not held, such as one pressed before Clear(), is consumed so
      // that it does not block the queue.
      if (!held_[k]) return true;
      if (key_changed_[k]) return false;
      held_[k] = false;
      up_[k] = key_changed_[k] = true;
      return true;
    }
    case InputEventType::Text:
      text_ += e.text;
      return true;
    case InputEventType::Resize:
      set_screen_size(e.width, e.height);
      return true;
  }
  return true;
}

}  // namespace engine
