// What the match looks like until its art arrives: every solid collider drawn as its own shape in the colour
// of what it is (the grass, the strip, the stumps, the ball), the boundary rope as a ring on the grass, and
// every player as a jointed figure whose parts wear his dress. Seen through the match's cameras in the window;
// headless it is only the record of the look.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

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

engine::Color ColorOfTag(const std::string& tag) {
  if (tag == "Ground") return {0.23f, 0.52f, 0.21f, 1.0f};
  if (tag == "Pitch") return {0.78f, 0.70f, 0.50f, 1.0f};
  if (tag == "Wicket" || tag == "Stumps") return {0.93f, 0.88f, 0.74f, 1.0f};
  if (tag == "Ball") return {0.75f, 0.08f, 0.08f, 1.0f};
  return {0.6f, 0.6f, 0.62f, 1.0f};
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

// A figure's parts, feet at the origin, facing +z, each with the shape of what it is.
engine::Mesh PartShape(const ModelPart CharacterStats::*part) {
  using engine::Box;
  using engine::Translated;
  if (part == &CharacterStats::mShoes) return Translated(Box({0.30f, 0.10f, 0.30f}), {0.0f, 0.05f, 0.03f});
  if (part == &CharacterStats::mPants) return Translated(Box({0.34f, 0.80f, 0.22f}), {0.0f, 0.50f, 0.0f});
  if (part == &CharacterStats::mShirts) return Translated(Box({0.44f, 0.62f, 0.26f}), {0.0f, 1.21f, 0.0f});
  if (part == &CharacterStats::mBody) return Translated(engine::Capsule(0.07f, 0.62f, 10, 6), {0.0f, 1.48f, 0.0f});
  if (part == &CharacterStats::mFace) return Translated(engine::Sphere(0.12f, 16, 10), {0.0f, 1.70f, 0.0f});
  if (part == &CharacterStats::mHelmet) return Translated(engine::Sphere(0.135f, 16, 10), {0.0f, 1.74f, -0.01f});
  if (part == &CharacterStats::mGlasses) return Translated(Box({0.20f, 0.04f, 0.04f}), {0.0f, 1.72f, 0.11f});
  if (part == &CharacterStats::mHands) return Translated(Box({0.62f, 0.08f, 0.08f}), {0.0f, 0.98f, 0.12f});
  if (part == &CharacterStats::mGloves) return Translated(Box({0.66f, 0.10f, 0.10f}), {0.0f, 0.98f, 0.12f});
  if (part == &CharacterStats::mGloves1) return Translated(Box({0.64f, 0.09f, 0.09f}), {0.0f, 0.98f, 0.12f});
  if (part == &CharacterStats::mPads) return Translated(Box({0.36f, 0.56f, 0.14f}), {0.0f, 0.30f, 0.10f});
  return Translated(Box({0.11f, 0.86f, 0.05f}), {0.26f, 0.55f, 0.24f});  // the bat
}

void DressFigure(CharacterStats& model) {
  const ModelPart CharacterStats::* parts[] = {
      &CharacterStats::mBat,   &CharacterStats::mBody,   &CharacterStats::mFace,    &CharacterStats::mGlasses,
      &CharacterStats::mGloves, &CharacterStats::mGloves1, &CharacterStats::mHands,  &CharacterStats::mHelmet,
      &CharacterStats::mPads,  &CharacterStats::mPants,  &CharacterStats::mShirts, &CharacterStats::mShoes};
  for (const auto part_of : parts) {
    ModelPart& part = const_cast<ModelPart&>(model.*part_of);
    if (!part.object || part.renderer) continue;
    auto& renderer = part.object->AddComponent<engine::MeshRenderer>();
    renderer.mesh = Shared(PartShape(part_of));
    part.renderer = &renderer;
  }
  model.ShowDress();
}

void Walk(engine::SceneObject& o) {
  if (auto* model = o.GetComponent<CharacterStats>()) DressFigure(*model);
  if (!o.GetComponent<engine::MeshRenderer>()) {
    for (const engine::Collider* c : o.GetComponents<engine::Collider>()) {
      if (c->is_trigger()) continue;
      MeshPtr shape = ShapeOf(*c);
      if (!shape) continue;
      auto& renderer = o.AddComponent<engine::MeshRenderer>();
      renderer.mesh = std::move(shape);
      renderer.materials = {Plain(ColorOfTag(o.tag()))};
      // The grass and the strip lie at the bottom of everything: their shadow would fall on nothing.
      renderer.cast_shadows = o.tag() != "Ground" && o.tag() != "Pitch";
      break;
    }
  }
  for (engine::Transform* child : o.transform().children()) Walk(child->object());
}

}  // namespace

void BuildLook(Build& b) {
  Walk(*b.field);
  // The rope: a white ring on the grass at the boundary's radius.
  engine::SceneObject& rope = b.Object("Rope", b.field, {0.0f, 0.06f, 0.0f});
  auto& ring = rope.AddComponent<engine::MeshRenderer>();
  ring.mesh = Shared(engine::Cylinder(b.data.ground.boundary_radius, 0.12f, 128, false));
  ring.materials = {Plain(engine::Color::White())};
  ring.cast_shadows = false;
}

}  // namespace match_build
