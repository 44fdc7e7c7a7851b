#pragma once
// A clip: keyframed joint rotations (and hip offsets) over a fixed length, optionally looping, with named
// events at given times. Clips are data (assets/anim/*.json), loaded by AnimationLibrary and shared read-only
// by every animator that plays them.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/pose.h"
#include "engine/anim/skeleton.h"

namespace engine {

struct RotationKey {
  float time = 0.0f;
  glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct OffsetKey {
  float time = 0.0f;
  glm::vec3 value{0.0f};
};

struct JointTrack {
  Joint joint = Joint::Hips;
  std::vector<RotationKey> rotations;  // ascending times
  std::vector<OffsetKey> offsets;      // ascending times
};

// A named moment of a clip; the animator calls the handlers registered under the name when play passes it.
struct ClipEvent {
  float time = 0.0f;
  std::string name;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds, > 0
  bool loop = false;
  std::vector<JointTrack> tracks;
  std::vector<ClipEvent> events;  // ascending times, each within [0, length]

  // The pose at a clip time in [0, length]: keys interpolate (slerp for rotations), the first and last keys
  // hold before and after, joints without a track stay in rest pose.
  void Sample(float time, Pose& pose) const;
};

}  // namespace engine
