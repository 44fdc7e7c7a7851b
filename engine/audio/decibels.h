#pragma once
// Mixer volumes are set in decibels, sources in linear gain. -80 dB is the mixer's floor and means silence.
namespace engine {

inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// 0 dB → 1, -6 dB → about 0.5, -80 dB or less (and NaN) → 0.
float DecibelsToLinear(float db);
// 1 → 0 dB; 0, negatives and NaN → -80 dB; never below -80 or above +20.
float LinearToDecibels(float linear);

}  // namespace engine
