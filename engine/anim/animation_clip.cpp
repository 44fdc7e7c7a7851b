/*
 * Turns a clip's keyframe tracks into a pose at one moment: each joint's channels are searched for
 * the two keys around the time and blended between them, over a rest pose set first.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace engine {

namespace {

// Index of the last key at or before time, with the fraction towards the next key.
template <typename Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float time) {
  // Both ends return fraction 0, so callers never read keys[i + 1] past the last key; keys must
  // not be empty.
  if (keys.size() == 1 || time <= keys.front().time) return {0, 0.0f};
  if (time >= keys.back().time) return {keys.size() - 1, 0.0f};
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Key& key) { return t < key.time; });
  const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
  const float span = keys[i + 1].time - keys[i].time;
  // Keys at 0, 0.9 and 1.6 with time 1.25 give index 1 and 0.35 / 0.7 = 0.5.
  return {i, span > 0.0f ? (time - keys[i].time) / span : 0.0f};
}

}  // namespace

void AnimationClip::Sample(float time, Pose& pose) const {
  pose.SetRest();
  for (const JointTrack& track : tracks) {
    const std::size_t j = JointIndex(track.joint);
    if (!track.rotations.empty()) {
      const auto [i, f] = Locate(track.rotations, time);
      pose.rotation[j] = f > 0.0f ? glm::slerp(track.rotations[i].value, track.rotations[i + 1].value, f)
                                  : track.rotations[i].value;
    }
    if (!track.offsets.empty()) {
      const auto [i, f] = Locate(track.offsets, time);
      pose.offset[j] = f > 0.0f ? glm::mix(track.offsets[i].value, track.offsets[i + 1].value, f)
                                : track.offsets[i].value;
    }
  }
}

}  // namespace engine
