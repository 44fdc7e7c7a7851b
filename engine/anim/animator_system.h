#pragma once
// Advances every active animator once per frame, in the late-frame step (after OnFrame and the frame's
// sequences, before the camera brain).
#include <cstddef>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Animator;
class World;

class AnimatorSystem : public System {
 public:
  const char* name() const override { return "animation"; }
  // Tweens run at 50 and the camera brain at 200: a camera follows what was animated this frame.
  static constexpr int kOrder = 100;

  explicit AnimatorSystem(World& world) : world_(world) {}
  int order() const override { return kOrder; }
  void OnLateFrame(float dt) override;
  unsigned hooks() const override { return kLateFrameHook; }

  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t active_count() const { return animators_.size() - removed_; }

 private:
  void Compact();

  World& world_;
  std::vector<Animator*> animators_;  // null where one left during a pass
  std::size_t removed_ = 0;
  bool advancing_ = false;
};

}  // namespace engine
