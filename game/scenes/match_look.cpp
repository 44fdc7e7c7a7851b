// What the match looks like until its art arrives: every solid collider drawn as its own shape in the colour
// of what it is (the grass, the strip, the stumps, the ball), the boundary rope as a ring on the grass, and
// every player as a jointed figure whose parts wear his dress, posed by his animation. Seen through the match's
// cameras in the window; headless the figures are left bare (their skeletons would only cost time).
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/skeleton.h"
#include "engine/core/color.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/plane_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "game/scenes/match_build.h"
#include "game/scenes/match_textures.h"
#include "game/squads/character_stats.h"

namespace match_build {

namespace {

using MeshPtr = std::shared_ptr<const engine::Mesh>;

// One copy of each shape for the whole scene: a thousand objects share a few dozen meshes.
MeshPtr Shared(engine::Mesh mesh) {
  static std::map<std::string, std::weak_ptr<const engine::Mesh>> made;
  auto& slot = made[mesh.name];
  if (MeshPtr kept = slot.lock()) return kept;
  MeshPtr fresh = std::make_shared<const engine::Mesh>(std::move(mesh));
  slot = fresh;
  return fresh;
}

engine::Material Plain(const engine::Color& color) {
  engine::Material m;
  m.color = color;
  return m;
}

engine::Material Painted(engine::TextureRef texture, glm::vec2 repeats = glm::vec2(1.0f)) {
  engine::Material m;
  m.texture = std::move(texture);
  m.texture_scale = repeats;
  return m;
}

engine::Color ColorOfTag(const std::string& tag) {
  if (tag == "Ground") return {0.23f, 0.52f, 0.21f, 1.0f};
  if (tag == "Pitch") return {0.78f, 0.70f, 0.50f, 1.0f};
  if (tag == "Wicket" || tag == "Stumps") return {0.93f, 0.88f, 0.74f, 1.0f};
  if (tag == "Ball") return {0.75f, 0.08f, 0.08f, 1.0f};
  return {0.6f, 0.6f, 0.62f, 1.0f};
}

// The grass and the strip wear their painted pictures; everything else its plain colour.
engine::Material MaterialOf(const std::string& tag, const GroundData& ground) {
  if (tag == "Ground") return Painted(MownGrassTexture(), glm::vec2(kMownRepeats));
  if (tag == "Pitch") return Painted(PitchTexture(ground));
  return Plain(ColorOfTag(tag));
}

// The collider's own shape, where it sits on its object.
MeshPtr ShapeOf(const engine::Collider& collider) {
  const glm::vec3 at = collider.center();
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    return Shared(engine::Translated(engine::Box(box->size()), at));
  }
  if (const auto* ball = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    return Shared(engine::Translated(engine::Sphere(ball->radius(), 16, 12), at));
  }
  if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    if (capsule->axis() == engine::CapsuleCollider::Axis::kY) {
      return Shared(engine::Translated(engine::Capsule(capsule->radius(), capsule->height(), 16, 8), at));
    }
    return nullptr;
  }
  if (dynamic_cast<const engine::PlaneCollider*>(&collider)) {
    // A little under the strip, so the strip and the grass never fight over the same depth.
    return Shared(engine::Translated(engine::Plane({400.0f, 400.0f}, 1, 1), {0.0f, -0.02f, 0.0f}));
  }
  return nullptr;
}

// A figure's parts on the joints of its skeleton, each in the shape of what it is; the clips pose the joints, so
// the figure runs, bowls and swings as its animation says. (The parts' own objects, where the batsmen's bat,
// pads and body volumes are, stay where they are: what is drawn never changes what is played.)
struct PartPiece {
  ModelPart CharacterStats::*part;
  const char* joint;
  engine::Mesh (*shape)();
};

engine::Mesh Pelvis() { return engine::Box({0.34f, 0.20f, 0.22f}); }
engine::Mesh Belly() { return engine::Translated(engine::Box({0.34f, 0.22f, 0.21f}), {0.0f, 0.08f, 0.0f}); }
engine::Mesh Torso() { return engine::Translated(engine::Box({0.44f, 0.32f, 0.25f}), {0.0f, 0.12f, 0.0f}); }
engine::Mesh Neck() { return engine::Translated(engine::Capsule(0.05f, 0.16f, 8, 4), {0.0f, 0.04f, 0.0f}); }
engine::Mesh Face() { return engine::Translated(engine::Sphere(0.11f, 14, 10), {0.0f, 0.10f, 0.0f}); }
engine::Mesh Helmet() { return engine::Translated(engine::Sphere(0.125f, 14, 10), {0.0f, 0.12f, -0.01f}); }
engine::Mesh Glasses() { return engine::Translated(engine::Box({0.18f, 0.035f, 0.03f}), {0.0f, 0.11f, 0.10f}); }
engine::Mesh UpperArm() { return engine::Translated(engine::Capsule(0.05f, 0.34f, 8, 4), {0.0f, -0.15f, 0.0f}); }
engine::Mesh LowerArm() { return engine::Translated(engine::Capsule(0.045f, 0.30f, 8, 4), {0.0f, -0.13f, 0.0f}); }
engine::Mesh Hand() { return engine::Translated(engine::Box({0.08f, 0.10f, 0.05f}), {0.0f, -0.05f, 0.0f}); }
engine::Mesh Glove() { return engine::Translated(engine::Box({0.10f, 0.12f, 0.07f}), {0.0f, -0.05f, 0.0f}); }
engine::Mesh InnerGlove() { return engine::Translated(engine::Box({0.09f, 0.11f, 0.06f}), {0.0f, -0.05f, 0.0f}); }
engine::Mesh Thigh() { return engine::Translated(engine::Capsule(0.075f, 0.48f, 8, 4), {0.0f, -0.22f, 0.0f}); }
engine::Mesh Shin() { return engine::Translated(engine::Capsule(0.06f, 0.46f, 8, 4), {0.0f, -0.21f, 0.0f}); }
engine::Mesh Pad() { return engine::Translated(engine::Box({0.14f, 0.48f, 0.10f}), {0.0f, -0.20f, 0.05f}); }
engine::Mesh Shoe() { return engine::Translated(engine::Box({0.10f, 0.08f, 0.24f}), {0.0f, -0.01f, 0.05f}); }
engine::Mesh Bat() { return engine::Translated(engine::Box({0.10f, 0.82f, 0.04f}), {0.0f, -0.40f, 0.05f}); }

constexpr PartPiece kPieces[] = {
    {&CharacterStats::mPants, "hips", Pelvis},
    {&CharacterStats::mShirts, "spine", Belly},
    {&CharacterStats::mShirts, "chest", Torso},
    {&CharacterStats::mBody, "neck", Neck},
    {&CharacterStats::mFace, "head", Face},
    {&CharacterStats::mHelmet, "head", Helmet},
    {&CharacterStats::mGlasses, "head", Glasses},
    {&CharacterStats::mBody, "upper_arm_l", UpperArm},
    {&CharacterStats::mBody, "upper_arm_r", UpperArm},
    {&CharacterStats::mBody, "lower_arm_l", LowerArm},
    {&CharacterStats::mBody, "lower_arm_r", LowerArm},
    {&CharacterStats::mHands, "hand_l", Hand},
    {&CharacterStats::mHands, "hand_r", Hand},
    {&CharacterStats::mGloves, "hand_l", Glove},
    {&CharacterStats::mGloves, "hand_r", Glove},
    {&CharacterStats::mGloves1, "hand_l", InnerGlove},
    {&CharacterStats::mGloves1, "hand_r", InnerGlove},
    {&CharacterStats::mPants, "upper_leg_l", Thigh},
    {&CharacterStats::mPants, "upper_leg_r", Thigh},
    {&CharacterStats::mPants, "lower_leg_l", Shin},
    {&CharacterStats::mPants, "lower_leg_r", Shin},
    {&CharacterStats::mPads, "lower_leg_l", Pad},
    {&CharacterStats::mPads, "lower_leg_r", Pad},
    {&CharacterStats::mShoes, "foot_l", Shoe},
    {&CharacterStats::mShoes, "foot_r", Shoe},
    {&CharacterStats::mBat, "hand_r", Bat},
};

void DressFigure(engine::World& world, CharacterStats& model) {
  engine::SceneObject& figure = model.object();
  if (!FindNamed(figure, "hips")) engine::CreateSkeleton(world, figure);
  for (const PartPiece& piece : kPieces) {
    ModelPart& part = model.*piece.part;
    engine::SceneObject* joint = FindNamed(figure, piece.joint);
    if (!part.object || !joint) continue;
    auto& renderer = joint->AddComponent<engine::MeshRenderer>();
    renderer.mesh = Shared(piece.shape());
    part.renderers.push_back(&renderer);
  }
  model.ShowDress();
}

// Solids inside a figure (a batsman's pads and body volumes) are part of how he plays, not of how he looks.
void Walk(engine::World& world, const GroundData& ground, engine::SceneObject& o, bool in_figure) {
  if (auto* model = o.GetComponent<CharacterStats>()) {
    if (world.GetSystem<engine::RenderSystem>().presenting()) DressFigure(world, *model);
    in_figure = true;
  }
  if (!in_figure && !o.GetComponent<engine::MeshRenderer>()) {
    for (const engine::Collider* c : o.GetComponents<engine::Collider>()) {
      if (c->is_trigger()) continue;
      MeshPtr shape = ShapeOf(*c);
      if (!shape) continue;
      auto& renderer = o.AddComponent<engine::MeshRenderer>();
      renderer.mesh = std::move(shape);
      renderer.materials = {MaterialOf(o.tag(), ground)};
      // The grass and the strip lie at the bottom of everything: their shadow would fall on nothing.
      renderer.cast_shadows = o.tag() != "Ground" && o.tag() != "Pitch";
      break;
    }
  }
  const std::vector<engine::Transform*> children = o.transform().children();  // a copy: the walk adds objects
  for (engine::Transform* child : children) Walk(world, ground, child->object(), in_figure);
}

}  // namespace

void BuildLook(Build& b) {
  Walk(b.world, b.data.ground, *b.field, false);
  // The rope: a white ring on the grass at the boundary's radius.
  engine::SceneObject& rope = b.Object("Rope", b.field, {0.0f, 0.06f, 0.0f});
  auto& ring = rope.AddComponent<engine::MeshRenderer>();
  ring.mesh = Shared(engine::Cylinder(b.data.ground.boundary_radius, 0.12f, 128, false));
  ring.materials = {Plain(engine::Color::White())};
  ring.cast_shadows = false;
}

}  // namespace match_build
