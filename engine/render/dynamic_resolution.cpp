#include "engine/render/dynamic_resolution.h"

#include <algorithm>

namespace engine {

namespace {

// The finest quality keeps the window's own resolution: below it the view needs a target of its own and a
// stretch, and measured in turns with a fixed one on two cores under Mesa's software renderer it lowered the
// median frame but not the 95th percentile, for 7 MB more.
constexpr DynamicResolution::Range kRanges[] = {{0.4f, 0.5f}, {0.5f, 0.67f}, {0.55f, 0.75f}, {1.0f, 1.0f}};
// Above this share of the budget the view shrinks; below the other it grows. The gap between them keeps it
// from swinging back and forth between two shares.
constexpr float kShrinkAbove = 0.85f;
constexpr float kGrowBelow = 0.6f;

int Clamped(int quality) { return std::clamp(quality, 0, 3); }

}  // namespace

DynamicResolution::Range DynamicResolution::RangeFor(int quality) { return kRanges[Clamped(quality)]; }

float DynamicResolution::BudgetFor(int quality) { return Clamped(quality) >= 3 ? 25.0f : 1000.0f / 60.0f; }

void DynamicResolution::set_pixels_per_point(float pixels) {
  const float given = pixels >= 1.0f ? pixels : 1.0f;
  if (given == pixels_per_point_) return;
  pixels_per_point_ = given;
  quality_ = -1;
}

DynamicResolution::Range DynamicResolution::PixelRangeFor(int quality) const {
  const Range points = RangeFor(quality);
  return {std::min(1.0f, points.lowest / pixels_per_point_), std::min(1.0f, points.highest / pixels_per_point_)};
}

float DynamicResolution::share(int quality) {
  if (Clamped(quality) != quality_) {
    quality_ = Clamped(quality);
    share_ = RangeFor(quality_).highest;
    batch_.clear();
  }
  return std::min(1.0f, share_ / pixels_per_point_);
}

// Within a hundredth of a step: steps of a float add up to a hair off the range's ends.
bool DynamicResolution::at_lowest() const {
  return quality_ >= 0 && share_ <= RangeFor(quality_).lowest + kStep / 100.0f;
}

bool DynamicResolution::at_highest() const {
  return quality_ >= 0 && share_ >= RangeFor(quality_).highest - kStep / 100.0f;
}

void DynamicResolution::Report(float frame_milliseconds) {
  if (quality_ < 0) return;  // nothing drawn yet
  batch_.push_back(frame_milliseconds);
  if (batch_.size() < kBatch) return;
  std::sort(batch_.begin(), batch_.end());
  const float telling = batch_[batch_.size() - 1 - batch_.size() / 10];
  batch_.clear();
  const Range range = RangeFor(quality_);
  const float budget = BudgetFor(quality_);
  if (telling > kShrinkAbove * budget) {
    share_ = std::max(range.lowest, share_ - kStep);
  } else if (telling < kGrowBelow * budget) {
    share_ = std::min(range.highest, share_ + kStep);
  }
}

}  // namespace engine
