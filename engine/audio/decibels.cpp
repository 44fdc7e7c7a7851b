/*
 * Converts between decibels and linear gain at 20 dB per factor of ten; the negated comparisons
 * send NaN to silence.
 */
#include "engine/audio/decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DecibelsToLinear(float db) {
  if (!(db > kSilentDecibels)) return 0.0f;
  return std::pow(10.0f, std::min(db, kMaxDecibels) / 20.0f);
}

float LinearToDecibels(float linear) {
  if (!(linear > 0.0f)) return kSilentDecibels;
  return std::clamp(20.0f * std::log10(linear), kSilentDecibels, kMaxDecibels);
}

}  // namespace engine
