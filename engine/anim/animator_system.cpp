#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace engine {

// Each animator joins once per activation through its SystemMembership, so neither side needs a guard.
void AnimatorSystem::Add(Animator& animator) {
  animator.system_index_ = animators_.size();
  animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  const std::size_t i = animator.system_index_;
  if (i < animators_.size() && animators_[i] == &animator) {
    animators_[i] = nullptr;
    ++removed_;
  }
  if (!advancing_) Compact();
}

void AnimatorSystem::OnLateFrame(float dt) {
  // Capped so that a long stall does not make unscaled animators leap ahead.
  const float unscaled = std::min(world_.time().unscaled_delta_time, world_.time().maximum_delta_time);
  advancing_ = true;
  // Event handlers may activate or deactivate animators: those added now wait for the next frame, those
  // removed are skipped.
  const std::size_t count = animators_.size();
  // Indexes instead of using iterators because Add may reallocate the list mid-pass.
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (!animator) continue;
    animator->Advance(animator->update_mode() == Animator::UpdateMode::Unscaled ? unscaled : dt);
  }
  advancing_ = false;
  Compact();
}

void AnimatorSystem::Compact() {
  if (removed_ == 0) return;
  std::erase(animators_, nullptr);
  for (std::size_t i = 0; i < animators_.size(); ++i) animators_[i]->system_index_ = i;
  removed_ = 0;
}

}  // namespace engine
