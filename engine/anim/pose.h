#pragma once
// One sampled pose of the skeleton: a local rotation per joint, and an offset from the joint's rest position
// (only the hips move in the clips so far: crouching, jumping, the bowler's approach).
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/skeleton.h"

namespace engine {

struct Pose {
  std::array<glm::quat, kJointCount> rotation;
  std::array<glm::vec3, kJointCount> offset;

  Pose() { SetRest(); }
  void SetRest() {
    rotation.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    offset.fill(glm::vec3(0.0f));
  }
  // weight 0 gives from, 1 gives to.
  static void Blend(const Pose& from, const Pose& to, float weight, Pose& out);
};

}  // namespace engine
