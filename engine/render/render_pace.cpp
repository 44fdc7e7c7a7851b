#include "engine/render/render_pace.h"

#include <algorithm>
#include <iterator>

#include "engine/render/dynamic_resolution.h"

namespace engine {

int RenderPace::Next(int quality, double frame_ms, const DynamicResolution& view) {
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
  Judge(quality, mean_ms, view);
  given_ = quality;
  return quality;
}

void RenderPace::Judge(int& quality, double mean_ms, const DynamicResolution& view) {
  if (mean_ms > kLateMs) {
    on_time_windows_ = 0;
    // While the view can still shrink within the quality, that is the cheaper step.
    if (!view.at_lowest() || (quality == 0 && density_step_ >= DensitySteps())) return;
    // A step up that made frames late is taken back, and the next try waits twice as long.
    if (stepped_up_) patience_ *= 2;
    stepped_up_ = false;
    if (quality > 0) {
      --quality;
    } else {
      ++density_step_;
    }
    return;
  }
  if (mean_ms >= kOnTimeMs) {
    on_time_windows_ = 0;
    return;
  }
  stepped_up_ = false;  // a whole window on time: the last step up held
  // A view not yet grown back to the quality's finest has no time to spare for more.
  const bool room = density_step_ > 0 || quality < ceiling_;
  if (!room || !view.at_highest() || ++on_time_windows_ < patience_) return;
  on_time_windows_ = 0;
  stepped_up_ = true;
  if (density_step_ > 0) {
    --density_step_;
  } else {
    ++quality;
  }
}

void RenderPace::set_screen_pixels_per_point(float pixels) {
  screen_pixels_per_point_ = pixels >= 1.0f ? pixels : 1.0f;
  density_step_ = std::min(density_step_, DensitySteps());
}

int RenderPace::DensitySteps() const {
  int steps = 0;
  for (const float density : kCanvasDensities) steps += density < screen_pixels_per_point_;
  return steps;
}

float RenderPace::pixels_per_point_limit() const {
  if (density_step_ == 0) return screen_pixels_per_point_;
  const int skipped = static_cast<int>(std::size(kCanvasDensities)) - DensitySteps();
  return kCanvasDensities[skipped + density_step_ - 1];
}

void RenderPace::Restart() {
  sum_ms_ = 0.0;
  frames_ = 0;
  on_time_windows_ = 0;
}

}  // namespace engine
