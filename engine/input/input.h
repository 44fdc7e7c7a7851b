#pragma once
// The game's view of input: touches, the primary pointer, keys, axes, typed text and the screen size.
//
// The state moves on once per frame: the first query in a world frame starts a new input frame, which takes
// the events back ends and Queue() delivered before it. Every query in the same world frame sees the same
// state, whether it comes from a component's OnFrame or from the UI system's late frame. Without a running
// world (a bare test), Update() starts the next input frame by hand.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_backend.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
 public:
  // Touches, in the order they went down.
  static int touch_count();
  // A touch with phase None for an index past the last one.
  static Touch GetTouch(int index);
  static std::optional<Touch> FindTouch(int id);

  // The primary pointer: the oldest touch (the mouse on a desktop).
  static bool PointerHeld();
  static bool PointerWentDown();
  // Lifted (or cancelled) this frame.
  static bool PointerReleased();
  // Where the primary pointer is, or was last seen.
  static glm::vec2 pointer_position();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // "Horizontal" and "Vertical": the virtual joystick's value plus the arrow keys and WASD, clamped to -1..1.
  // Keys do not steer while text is being typed. Any other name is a virtual axis alone; unknown ones read 0.
  static float GetAxis(std::string_view name);
  // Set by on-screen controls; clamped to -1..1, and a value that is not a number reads as 0.
  static void SetVirtualAxis(std::string_view name, float value);

  // Text typed this frame (UTF-8); only meaningful while text input is on.
  static const std::string& text_input();
  static void StartTextInput();
  static void StopTextInput();
  static bool text_input_active();

  static int screen_width();
  static int screen_height();
  // Applies at once (headless runs and tests); window back ends send Resize events instead.
  static void SetScreenSize(int width, int height);
  static void set_mouse_as_touch(bool on);

  // Back ends are not owned; remove one before destroying it.
  static void AddBackend(InputBackend* backend);
  static void RemoveBackend(InputBackend* backend);
  // An event for the next input frame.
  static void Queue(InputEvent event);

  // The input frame the state shows, after catching up with the world's frame.
  static std::uint64_t frame();
  // Starts the next input frame when no world runs; with a world it only catches up.
  static void Update();
  // Forgets all touches, keys, axes, pending events and typed text; the screen size stays.
  static void Reset();
  static const InputState& state();

 private:
  static void Sync();
};

}  // namespace engine
