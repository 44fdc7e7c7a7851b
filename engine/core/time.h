#pragma once
#include <cstdint>

namespace engine {

// The clocks of a world. Scaled time stops at time scale 0; unscaled time never does.
struct Time {
  float delta_time = 0.0f;           // scaled; the fixed step while a physics step runs
  float unscaled_delta_time = 0.0f;
  float fixed_delta_time = 0.02f;
  float time_scale = 1.0f;
  float maximum_delta_time = 1.0f / 3.0f;  // longer frames are clamped, so a stall cannot flood physics
  double time = 0.0;                 // scaled seconds since the world began
  double unscaled_time = 0.0;
  double fixed_time = 0.0;
  std::uint64_t frame_count = 0;
  std::uint64_t physics_step_count = 0;
  bool in_physics_step = false;
};

}  // namespace engine
