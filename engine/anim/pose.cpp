/*
 * Mixes two poses joint by joint, slerping rotations and interpolating offsets linearly, with the
 * weight clamped to 0..1.
 */
#include "engine/anim/pose.h"

#include <algorithm>

namespace engine {

void Pose::Blend(const Pose& from, const Pose& to, float weight, Pose& out) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  for (std::size_t i = 0; i < kJointCount; ++i) {
    out.rotation[i] = glm::slerp(from.rotation[i], to.rotation[i], w);
    out.offset[i] = from.offset[i] + (to.offset[i] - from.offset[i]) * w;
  }
}

}  // namespace engine
