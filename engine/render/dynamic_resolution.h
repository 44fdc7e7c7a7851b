#pragma once
// The share of the window's pixels the 3D view is drawn at, moved within the graphics quality's range to hold
// the frame time: a software rasteriser's frame costs about as much as the pixels it fills, so when frames run
// long the view is drawn a little smaller, and when they have time to spare a little larger again. The UI is
// drawn at the window's own resolution whatever the share.
//
// It decides from the frames reported to it, a batch at a time, by the batch's slowest frames but one in ten,
// so one stall (a texture painted, a scene built) moves nothing. Until frames are reported it keeps the
// quality's finest share, which is what screenshots are drawn at.
#include <cstddef>
#include <vector>

namespace engine {

class DynamicResolution {
 public:
  struct Range {
    float lowest;
    float highest;
  };
  // The shares a quality may draw at, and the frame time it holds (milliseconds).
  static Range RangeFor(int quality);
  static float BudgetFor(int quality);

  // The share to draw this frame at; a change of quality starts again from its finest share.
  float share(int quality);
  // How long the last frame took, from its start to its picture being on the screen.
  void Report(float frame_milliseconds);

  static constexpr std::size_t kBatch = 20;
  static constexpr float kStep = 0.05f;

 private:
  int quality_ = -1;
  float share_ = 1.0f;
  std::vector<float> batch_;
};

}  // namespace engine
