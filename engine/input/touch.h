#pragma once
// One finger (or the mouse standing in for one) as the game sees it during a frame. Screen positions are in
// pixels with the origin at the bottom-left corner and y up, so a swipe upwards has a positive dy.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase {
  None,        // no such touch (an index past the last one)
  Began,       // went down this frame
  Moved,       // held and moved this frame
  Stationary,  // held, did not move
  Ended,       // lifted this frame
  Cancelled,   // taken away by the system this frame (focus lost); never a release the player made
};

struct Touch {
  int id = -1;
  TouchPhase phase = TouchPhase::None;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};           // movement since the previous frame
  glm::vec2 press_position{0.0f};  // where it went down

  bool held() const {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
  }
  bool ended() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

// The mouse's left button acts as this touch.
inline constexpr int kMouseTouchId = 0;

}  // namespace engine
