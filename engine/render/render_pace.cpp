#include "engine/render/render_pace.h"

namespace engine {

int RenderPace::Next(int quality, double frame_ms) {
  if (quality != given_) {
    ceiling_ = quality;
    given_ = quality;
    stepped_up_ = false;
    patience_ = kFirstPatience;
    Restart();
  }
  sum_ms_ += frame_ms;
  if (++frames_ < kWindowFrames) return quality;
  const double mean_ms = sum_ms_ / frames_;
  sum_ms_ = 0.0;
  frames_ = 0;
  Judge(quality, mean_ms);
  given_ = quality;
  return quality;
}

void RenderPace::Judge(int& quality, double mean_ms) {
  if (mean_ms > kLateMs) {
    on_time_windows_ = 0;
    if (quality == 0) return;
    // A step up that made frames late is taken back, and the next try waits twice as long.
    if (stepped_up_) patience_ *= 2;
    stepped_up_ = false;
    --quality;
    return;
  }
  if (mean_ms >= kOnTimeMs) {
    on_time_windows_ = 0;
    return;
  }
  stepped_up_ = false;  // a whole window on time: the last step up held
  if (quality >= ceiling_ || ++on_time_windows_ < patience_) return;
  on_time_windows_ = 0;
  stepped_up_ = true;
  ++quality;
}

void RenderPace::Restart() {
  sum_ms_ = 0.0;
  frames_ = 0;
  on_time_windows_ = 0;
}

}  // namespace engine
