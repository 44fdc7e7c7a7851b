#include "game/look/stadium/audience_optimizer.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/core/app_controller.h"
#include "game/look/stadium/uv_animation.h"

void AudienceOptimizer::OnCreate() {
  if (!_stadium.empty()) {
    int s = AppController::stadium;
    if (s < 0 || static_cast<std::size_t>(s) >= _stadium.size()) s = 0;
    if (engine::SceneObject* stadium = _stadium[static_cast<std::size_t>(s)]) {
      _crowd = stadium->GetComponentsInChildren<UVAnimation>(true);
    }
  }
  StartSequence(CheckFPS());
}

engine::Sequence AudienceOptimizer::CheckFPS() {
  while (true) {
    // Paused or slowed, a frame's time says nothing about the phone: no sample.
    if (world().time().time_scale == 1.0f) {
      co_await engine::Wait(0.1f);
      const float frame = world().time().unscaled_delta_time;
      if (frame > 0.0f) count = std::floor(1.0f / frame);
    }
    co_await engine::Wait(0.5f);
  }
}

void AudienceOptimizer::OnPhysicsStep() {
  if (!optimizing && count < kMinimumRate) StartSequence(ChangeCrowdAnimation(static_cast<int>(kFreezeAfter), false));
}

engine::Sequence AudienceOptimizer::ChangeCrowdAnimation(int CPF, bool _state) {
  optimizing = true;
  co_await engine::Wait(static_cast<float>(CPF));
  for (UVAnimation* crowd : _crowd) {
    if (!_state && crowd && !crowd->frozen()) crowd->Freeze();
    // One crowd a frame, so the pass never costs a frame of its own.
    co_await engine::NextFrame();
  }
  optimizing = false;
}
