/*
 * Holds one table of the figure's joints and answers every lookup of a name, parent or rest offset
 * from it. CreateSkeleton walks the same table to build one scene object per joint under the given
 * root. Rows are indexed by the numeric value of Joint, so their order must match the enum.
 */
#include "engine/anim/skeleton.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

struct JointInfo {
  std::string_view name;
  std::optional<Joint> parent;
  glm::vec3 offset;  // from the parent joint, for a 1.8-unit figure
};

const std::array<JointInfo, kJointCount>& Table() {
  // Extra rows would not compile, but a missing one would: the last joint would then have an empty
  // name and no parent.
  static const std::array<JointInfo, kJointCount> table = {{
      {"hips", std::nullopt, {0.0f, 0.95f, 0.0f}},
      {"spine", Joint::Hips, {0.0f, 0.12f, 0.0f}},
      {"chest", Joint::Spine, {0.0f, 0.18f, 0.0f}},
      {"neck", Joint::Chest, {0.0f, 0.22f, 0.0f}},
      {"head", Joint::Neck, {0.0f, 0.10f, 0.0f}},
      {"shoulder_l", Joint::Chest, {-0.06f, 0.18f, 0.0f}},
      {"upper_arm_l", Joint::ShoulderL, {-0.14f, 0.0f, 0.0f}},
      {"lower_arm_l", Joint::UpperArmL, {0.0f, -0.30f, 0.0f}},
      {"hand_l", Joint::LowerArmL, {0.0f, -0.26f, 0.0f}},
      {"shoulder_r", Joint::Chest, {0.06f, 0.18f, 0.0f}},
      {"upper_arm_r", Joint::ShoulderR, {0.14f, 0.0f, 0.0f}},
      {"lower_arm_r", Joint::UpperArmR, {0.0f, -0.30f, 0.0f}},
      {"hand_r", Joint::LowerArmR, {0.0f, -0.26f, 0.0f}},
      {"upper_leg_l", Joint::Hips, {-0.10f, -0.04f, 0.0f}},
      {"lower_leg_l", Joint::UpperLegL, {0.0f, -0.44f, 0.0f}},
      {"foot_l", Joint::LowerLegL, {0.0f, -0.42f, 0.0f}},
      {"upper_leg_r", Joint::Hips, {0.10f, -0.04f, 0.0f}},
      {"lower_leg_r", Joint::UpperLegR, {0.0f, -0.44f, 0.0f}},
      {"foot_r", Joint::LowerLegR, {0.0f, -0.42f, 0.0f}},
  }};
  return table;
}

}  // namespace

std::string_view JointName(Joint joint) { return Table()[JointIndex(joint)].name; }

std::optional<Joint> FindJoint(std::string_view name) {
  const auto& table = Table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].name == name) return JointAt(i);
  }
  return std::nullopt;
}

std::optional<Joint> JointParent(Joint joint) { return Table()[JointIndex(joint)].parent; }

glm::vec3 JointRestOffset(Joint joint) { return Table()[JointIndex(joint)].offset; }

SceneObject& CreateSkeleton(World& world, SceneObject& root, float height) {
  // The offsets suit a height of 1.8, so a height of 0.9 gives a scale of 0.5 and puts the hips at
  // 0.475.
  const float scale = height / 1.8f;
  std::array<SceneObject*, kJointCount> made{};
  // The table lists every parent before its children.
  for (std::size_t i = 0; i < kJointCount; ++i) {
    const Joint joint = JointAt(i);
    const auto parent = JointParent(joint);
    // The parent's slot is filled by an earlier pass. A row placed above its parent would find a
    // null pointer here.
    SceneObject* parent_object = parent ? made[JointIndex(*parent)] : &root;
    SceneObject& object = world.CreateObject(std::string(JointName(joint)), parent_object);
    object.transform().set_local_position(JointRestOffset(joint) * scale);
    made[i] = &object;
  }
  return *made[JointIndex(Joint::Hips)];
}

}  // namespace engine
