#pragma once
// Input from a script: tests and the autopilot press, drag and release through the same path a finger takes.
// While it exists it is an installed back end; the input state is reset when it is created and destroyed, so
// each script starts clean, and the screen size it found is put back when it goes.
//
// Every call schedules events for the next input frame (the next world frame), or later ones for gestures
// that span frames. Positions are screen pixels, origin bottom-left, y up. Id 0 is the primary pointer.
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "engine/input/input_backend.h"
#include "engine/input/key.h"

namespace engine {

class ScriptedInput : public InputBackend {
 public:
  ScriptedInput();
  ~ScriptedInput() override;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  void Press(glm::vec2 position, int id = 0);
  void Press(float x, float y, int id = 0) { Press({x, y}, id); }
  // Moves a held touch.
  void Drag(glm::vec2 position, int id = 0);
  void Drag(float x, float y, int id = 0) { Drag({x, y}, id); }
  // Lifts a touch where it is, or at a given position.
  void Release(int id = 0);
  void Release(glm::vec2 position, int id = 0);
  // Down next frame, up the frame after.
  void Tap(glm::vec2 position, int id = 0);
  void Tap(float x, float y, int id = 0) { Tap({x, y}, id); }
  // Down next frame, then `frames` frames of even steps towards `to`, then up the frame after the last step.
  void Swipe(glm::vec2 from, glm::vec2 to, int frames, int id = 0);
  // Cancels a held touch (as when the app loses focus).
  void Cancel(int id = 0);

  void KeyDown(Key key);
  void KeyUp(Key key);
  // Down next frame, up the frame after.
  void KeyPress(Key key);
  void TypeText(std::string utf8);
  void Resize(int width, int height);

  bool text_input_shown() const { return text_input_shown_; }
  // Events still waiting for their frame.
  std::size_t pending() const { return events_.size(); }

  void PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) override;
  void OnTextInputChanged(bool active) override { text_input_shown_ = active; }

 private:
  struct Scheduled {
    std::uint64_t frame;
    std::uint64_t order;
    InputEvent event;
  };
  // `offset` frames after the next one.
  void Schedule(InputEvent event, int offset = 0);

  std::vector<Scheduled> events_;
  std::map<int, glm::vec2> positions_;  // where each scripted touch was last sent
  std::uint64_t next_order_ = 0;
  bool text_input_shown_ = false;
  int screen_width_;
  int screen_height_;
};

}  // namespace engine
