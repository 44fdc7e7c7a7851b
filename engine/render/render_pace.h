#pragma once
// Keeps a slow device near 60 frames a second by stepping between graphics qualities, where moving the 3D
// view's share within one (the renderer's DynamicResolution) is not enough: it lowers the quality (a smaller
// range of shares, fewer shadows) while frames come late with the share already at its lowest, and gives it
// back once they have long come on time with the share at its highest, never above the quality the player
// chose. Below the lowest quality, on a screen with several pixels to a point (a phone's page), it gives the
// canvas fewer of them, down to one, since the UI drawn at every pixel may be too much for a software renderer;
// on time again, the pixels come back before any quality does. A frame's time is read from the display's refreshes, which never come faster than 60 a second, so
// spare time cannot be seen: a step up is only tried, and a step that proves too slow is taken back and waits
// longer before it is tried again.
namespace engine {

class DynamicResolution;

class RenderPace {
 public:
  // Frames averaged before each judgement.
  static constexpr int kWindowFrames = 90;
  // A window averaging more than this is late (under about 45 frames a second).
  static constexpr double kLateMs = 22.0;
  // One averaging less than this is on time (a 60 Hz display with a little jitter).
  static constexpr double kOnTimeMs = 18.0;
  // On-time windows before the first step up; doubled each time a step up is taken back.
  static constexpr int kFirstPatience = 10;

  // The quality to draw the next frame at, given the one the last frame was drawn at, its time and where the
  // view's share stands. A quality other than the one this pace last gave is the player's choice, and becomes
  // the ceiling.
  int Next(int quality, double frame_ms, const DynamicResolution& view);
  // The screen's own pixels to a point (a page's device pixel ratio); 1 until told.
  void set_screen_pixels_per_point(float pixels);
  // The most pixels to a point the canvas is to have now: the screen's own, or fewer.
  float pixels_per_point_limit() const;
  // Forget the frames so far (the page was hidden, the clock jumped); the ceiling stays.
  void Restart();

 private:
  void Judge(int& quality, double mean_ms, const DynamicResolution& view);
  // The canvas's pixels to a point, fewest last, of which only those under the screen's own are steps.
  static constexpr float kCanvasDensities[] = {2.0f, 1.5f, 1.0f};
  int DensitySteps() const;

  int given_ = -1;
  int ceiling_ = -1;
  double sum_ms_ = 0.0;
  int frames_ = 0;
  int on_time_windows_ = 0;
  int patience_ = kFirstPatience;
  bool stepped_up_ = false;  // the last change was a step up, not yet proven
  float screen_pixels_per_point_ = 1.0f;
  int density_step_ = 0;  // how many of the canvas's densities under the screen's own it has come down
};

}  // namespace engine
