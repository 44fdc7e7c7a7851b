#pragma once
// The humanoid skeleton every player, umpire and crowd figure shares. Clips key the local rotations of these
// joints; a jointed model poses itself by having child objects named after them.
//
// Rest pose (all local rotations identity): standing upright facing +z, right side towards +x, arms hanging
// straight down, legs straight. Angles in clips are relative to that pose, in the engine's euler order:
//   x  pitch: positive bends the spine, neck and head forward, swings an arm or leg backwards, bends the knee;
//      negative swings an arm or leg forwards, bends the elbow
//   y  twist: positive turns towards the figure's right (+x)
//   z  roll: positive raises the right arm sideways, negative raises the left arm sideways
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class SceneObject;
class World;

enum class Joint : std::uint8_t {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  ShoulderL,
  UpperArmL,
  LowerArmL,
  HandL,
  ShoulderR,
  UpperArmR,
  LowerArmR,
  HandR,
  UpperLegL,
  LowerLegL,
  FootL,
  UpperLegR,
  LowerLegR,
  FootR,
};

inline constexpr std::size_t kJointCount = 19;

// Object names of the joints ("hips", "upper_arm_r", ...), as clips and models spell them.
std::string_view JointName(Joint joint);
std::optional<Joint> FindJoint(std::string_view name);
// The parent joint; nullopt for the hips, which hang under the animated object itself.
std::optional<Joint> JointParent(Joint joint);
// Where a joint sits relative to its parent in the rest pose, for a figure 1.8 units tall.
glm::vec3 JointRestOffset(Joint joint);

inline std::size_t JointIndex(Joint joint) { return static_cast<std::size_t>(joint); }
inline Joint JointAt(std::size_t index) { return static_cast<Joint>(index); }

// Builds the joint objects under root in rest pose, scaled to the given height, and returns the hips.
// The renderer hangs body parts on them; tests and benchmarks use them bare.
SceneObject& CreateSkeleton(World& world, SceneObject& root, float height = 1.8f);

}  // namespace engine
