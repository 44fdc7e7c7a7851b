/*
 * Plays a sprite sheet by stepping the texture offset of the renderer's first material in a timed
 * sequence. OnCreate works out the step sizes and starts the loop, OnFrame starts it again after
 * it has ended, and Freeze stops it for good.
 */
#include "game/look/stadium/uv_animation.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

void UVAnimation::OnCreate() {
  if (!_renderer) _renderer = object().GetComponent<engine::MeshRenderer>();
  if (!Animatable()) return;  // a sheet of no frames would loop without ever waiting
  _xOffset = 1.0f / textureMatrix.x;
  _yOffset = 1.0f / textureMatrix.y;
  animate = true;
  StartLoop();
}

void UVAnimation::OnFrame() {
  // A loop ends itself once animateCrowd is cleared; setting it again starts a new one here, after
  // a fresh delay.
  if (!animate && animateCrowd && Animatable() && !frozen_) {
    animate = true;
    StartLoop();
  }
}

void UVAnimation::StartLoop() {
  // One loop per sheet: a second would move the same offset twice as fast.
  if (IsRunning(loop_)) return;
  loop_ = StartSequence(Animate());
}

float UVAnimation::StartDelay() {
  std::uint32_t h = 2166136261u;
  for (const char c : object().name()) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  // Counting each loop gives a restart another delay than the first.
  h = (h ^ loops_started_++) * 2654435761u;
  const float t = static_cast<float>((h >> 8) & 0xFFFFu) / 65535.0f;
  const float low = std::min(minStartDelay, maxStartDelay), high = std::max(minStartDelay, maxStartDelay);
  return low + (high - low) * t;
}

engine::Sequence UVAnimation::Animate() {
  co_await engine::Wait(StartDelay());
  while (true) {
    // Checked once per pass, so clearing animateCrowd lets the current pass finish.
    if (!_renderer || !animateCrowd || _renderer->materials.empty()) {
      animate = false;
      co_return;
    }
    float x = 0.0f, y = 0.0f;
    const int rows = static_cast<int>(textureMatrix.y), columns = static_cast<int>(textureMatrix.x);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        if (_renderer->materials.empty()) break;
        _renderer->materials[0].texture_offset = {x, y};
        co_await engine::Wait(timeBetweenFrames);
        x += _xOffset;
        // Rounding can leave the sum just short of 1, hence the tolerance.
        if (x >= 1.0f - 1e-4f) x = 0.0f;
      }
      y -= _yOffset;
      if (y <= -1.0f + 1e-4f) y = 0.0f;
    }
  }
}

void UVAnimation::Freeze() {
  frozen_ = true;
  StopSequence(loop_);
  animate = false;
  set_enabled(false);
}
