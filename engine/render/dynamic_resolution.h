#pragma once
// The share of the window's pixels the 3D view is drawn at, moved within the graphics quality's range to hold
// the frame time: a software rasteriser's frame costs about as much as the pixels it fills, so when frames run
// long the view is drawn a little smaller, and when they have time to spare a little larger again. The UI is
// drawn at the window's own resolution whatever the share.
//
// It decides from the frames reported to it, a batch at a time, by the batch's slowest frames but one in ten,
// so one stall (a texture painted, a scene built) moves nothing. Until frames are reported it keeps the
// quality's finest share, which is what screenshots are drawn at.
//
// A quality's shares are of the window's size in its own units, the points a player sees (CSS pixels in a
// page); on a screen with several pixels to a point the view is drawn at that share of the points, a smaller
// share of the pixels, while the UI gets every pixel and stays sharp. The desktop's window has one pixel to a
// point.
#include <cstddef>
#include <vector>

namespace engine {

class DynamicResolution {
 public:
  struct Range {
    float lowest;
    float highest;
  };
  // The shares of the window's points a quality may draw at, and the frame time it holds (milliseconds).
  static Range RangeFor(int quality);
  static float BudgetFor(int quality);

  // Pixels to a point; a change starts again from the quality's finest share.
  void set_pixels_per_point(float pixels);
  // The shares of the window's pixels the quality may draw at here.
  Range PixelRangeFor(int quality) const;

  // The share of the window's pixels to draw this frame at; a change of quality starts again from its finest.
  float share(int quality);
  // How long the last frame took, from its start to its picture being on the screen.
  void Report(float frame_milliseconds);
  // Whether the share stands at the lowest or the highest of the quality last drawn at: only then can a change
  // of quality (the page's pace) help.
  bool at_lowest() const;
  bool at_highest() const;

  static constexpr std::size_t kBatch = 20;
  static constexpr float kStep = 0.05f;

 private:
  int quality_ = -1;
  float share_ = 1.0f;  // of the points
  float pixels_per_point_ = 1.0f;
  std::vector<float> batch_;
};

}  // namespace engine
