#pragma once
// What a back end reports: raw happenings in the order they occurred. The input state turns them into the
// per-frame view once per frame.
#include <glm/vec2.hpp>
#include <string>

#include "engine/input/key.h"

namespace engine {

enum class InputEventType {
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  MouseDown,  // id = button, 0 is the left one
  MouseMove,
  MouseUp,
  KeyDown,
  KeyUp,
  Text,    // UTF-8 text typed
  Resize,  // new screen size in pixels
};

struct InputEvent {
  InputEventType type = InputEventType::TouchMove;
  int id = 0;                // touch id or mouse button
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left, y up
  Key key = Key::Unknown;
  std::string text;
  int width = 0;
  int height = 0;

  static InputEvent Touch(InputEventType type, int id, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    return e;
  }
  static InputEvent Mouse(InputEventType type, int button, glm::vec2 position) { return Touch(type, button, position); }
  static InputEvent KeyEvent(InputEventType type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
  }
  static InputEvent TextEvent(std::string text) {
    InputEvent e;
    e.type = InputEventType::Text;
    e.text = std::move(text);
    return e;
  }
  static InputEvent ResizeEvent(int width, int height) {
    InputEvent e;
    e.type = InputEventType::Resize;
    e.width = width;
    e.height = height;
    return e;
  }
};

}  // namespace engine
