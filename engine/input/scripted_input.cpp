/*
 * Turns script calls into events stamped with a frame and a running order number, keeps them in
 * one list, and hands over those that are due each time PollEvents runs. Single events and
 * gestures all go through Schedule, so calls made together interleave by frame and then by call
 * order. The last position of each id is recorded when the call is made, not when its event is
 * delivered, and Release or Cancel without a position reads it back.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/input/input.h"

namespace engine {

// The initialisers run before the body, so the screen size is saved before Reset is called.
ScriptedInput::ScriptedInput() : screen_width_(Input::screen_width()), screen_height_(Input::screen_height()) {
  Input::Reset();
  Input::AddBackend(this);
}

ScriptedInput::~ScriptedInput() {
  Input::RemoveBackend(this);
  Input::Reset();
  Input::SetScreenSize(screen_width_, screen_height_);
}

void ScriptedInput::Schedule(InputEvent event, int offset) {
  // With the input at frame 10, offset 0 lands on frame 11 and offset 3 on 14; a negative offset
  // counts as 0.
  const std::uint64_t frame = Input::frame() + 1 + static_cast<std::uint64_t>(std::max(0, offset));
  events_.push_back(Scheduled{frame, next_order_++, std::move(event)});
}

void ScriptedInput::PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) {
  std::stable_sort(events_.begin(), events_.end(), [](const Scheduled& a, const Scheduled& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
  });
  std::size_t due = 0;
  // Sorting put the due events at the front. Comparing with <= also delivers events whose frame
  // was skipped.
  while (due < events_.size() && events_[due].frame <= frame) {
    out.push_back(std::move(events_[due].event));
    ++due;
  }
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(due));
}

void ScriptedInput::Press(glm::vec2 position, int id) {
  positions_[id] = position;
  Schedule(InputEvent::Touch(InputEventType::TouchDown, id, position));
}

void ScriptedInput::Drag(glm::vec2 position, int id) {
  positions_[id] = position;
  Schedule(InputEvent::Touch(InputEventType::TouchMove, id, position));
}

void ScriptedInput::Release(int id) {
  const auto it = positions_.find(id);
  Release(it == positions_.end() ? glm::vec2(0.0f) : it->second, id);
}

void ScriptedInput::Release(glm::vec2 position, int id) {
  positions_[id] = position;
  Schedule(InputEvent::Touch(InputEventType::TouchUp, id, position));
}

void ScriptedInput::Tap(glm::vec2 position, int id) {
  Press(position, id);
  Release(position, id);  // the input state holds the release back one frame
}

void ScriptedInput::Swipe(glm::vec2 from, glm::vec2 to, int frames, int id) {
  frames = std::max(1, frames);
  positions_[id] = to;
  Schedule(InputEvent::Touch(InputEventType::TouchDown, id, from));
  // For a 4-frame swipe from x 0 to 100 called at frame 10, the down is at 11, the moves at 12 to
  // 15 with x 25, 50, 75 and 100, and the up at 16.
  for (int i = 1; i <= frames; ++i) {
    const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
    Schedule(InputEvent::Touch(InputEventType::TouchMove, id, p), i);
  }
  Schedule(InputEvent::Touch(InputEventType::TouchUp, id, to), frames + 1);
}

void ScriptedInput::Cancel(int id) {
  const auto it = positions_.find(id);
  Schedule(InputEvent::Touch(InputEventType::TouchCancel, id, it == positions_.end() ? glm::vec2(0.0f) : it->second));
}

void ScriptedInput::KeyDown(Key key) { Schedule(InputEvent::KeyEvent(InputEventType::KeyDown, key)); }
void ScriptedInput::KeyUp(Key key) { Schedule(InputEvent::KeyEvent(InputEventType::KeyUp, key)); }

void ScriptedInput::KeyPress(Key key) {
  KeyDown(key);
  KeyUp(key);
}

void ScriptedInput::TypeText(std::string utf8) { Schedule(InputEvent::TextEvent(std::move(utf8))); }
void ScriptedInput::Resize(int width, int height) { Schedule(InputEvent::ResizeEvent(width, height)); }

}  // namespace engine
