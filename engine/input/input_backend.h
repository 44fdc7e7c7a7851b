#pragma once
// Where input comes from: a window (SDL), a script (tests and the autopilot), or anything else that can report
// events. Back ends never touch the input state themselves; once per frame, before the frame's input is
// applied, the state asks every installed back end for the events that arrived since it last asked.
//
// A window back end only has to translate its events: y flipped to point up, mouse and finger events kept
// apart (a platform that synthesises mouse events from touches must drop those), fingers numbered from 1
// (0 is the mouse, kMouseTouchId), key codes passed as they are.
#include <cstdint>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Appends the events that may be applied in input frame `frame`, oldest first.
  virtual void PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) = 0;
  // An input field gained or lost focus: a phone back end shows or hides its keyboard.
  virtual void OnTextInputChanged(bool /*active*/) {}
};

}  // namespace engine
