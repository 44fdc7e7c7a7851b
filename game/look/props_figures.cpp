/*
 * Builds the drawn bodies of players, umpires and dancers by adding mesh renderers to skeleton
 * joints found by name. A dress function makes a skeleton if the figure has no "hips", then hangs
 * pieces on it: a player's renderers are listed in the parts of CharacterStats, an umpire's pieces
 * share one outfit picture, a dancer's take plain colours. Shapes made here pass through Shared,
 * which keeps one mesh per mesh name. Only the skeleton is checked for beforehand, so each
 * function is to be called once per figure: a second call would add a second set of renderers.
 */
#include "game/look/props_figures.h"

#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/skeleton.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/look/appearance_meshes.h"
#include "game/look/appearance_number_facing.h"
#include "game/look/bat_skin.h"
#include "game/look/find_named.h"
#include "game/look/props_textures.h"
#include "game/look/umpire_skins.h"
#include "game/squads/appearance_physique.h"
#include "game/squads/character_stats.h"

namespace match_build {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

engine::Mesh At(engine::Mesh m, glm::vec3 offset) { return engine::Translated(std::move(m), offset); }

// A bat hanging from the hand: the handle in the fist, the blade below, its flat face forward with the sticker.
// Slots: 0 the blade, 1 the grip, 2 the sticker.
engine::Mesh BatMesh() {
  // The blade's cross-section: a flat face and a ridged back, extruded along its length.
  const engine::Mesh blade = engine::Transformed(
      engine::Extrusion({{-0.054f, 0.0f}, {0.054f, 0.0f}, {0.054f, 0.018f}, {0.018f, 0.04f}, {-0.018f, 0.04f},
                         {-0.054f, 0.018f}},
                        0.56f),
      glm::translate(glm::mat4(1.0f), {0.0f, -0.54f, 0.07f}) *
          glm::rotate(glm::mat4(1.0f), kPi / 2.0f, {1.0f, 0.0f, 0.0f}) *
          glm::rotate(glm::mat4(1.0f), kPi, {0.0f, 1.0f, 0.0f}));
  const engine::Mesh grip = At(engine::Cylinder(0.017f, 0.3f, 10, true), {0.0f, -0.12f, 0.05f});
  // The two turns carry the blade profile's y onto z, so the flat face lies at z 0.07 and the
  // ridge at 0.07 + 0.04 = 0.11. The sticker sits at 0.069, just clear of the face so that the two
  // don't flicker in one plane, and its half turn about y makes it look the same way, along -z.
  const engine::Mesh sticker = engine::Transformed(engine::Quad({0.09f, 0.2f}),
                                                   glm::translate(glm::mat4(1.0f), {0.0f, -0.42f, 0.069f}) *
                                                       glm::rotate(glm::mat4(1.0f), kPi, {0.0f, 1.0f, 0.0f}));
  return engine::Merged({{blade, 0}, {grip, 1}, {sticker, 2}});
}

// Returns the materials in BatMesh's slot order: blade, grip, sticker. The design indexes the grip
// table directly, so it must be from 0 to kBatDesigns - 1.
std::vector<engine::Material> BatMaterials(int design) {
  static const engine::Color kGrips[kBatDesigns] = {
      {0.75f, 0.1f, 0.12f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, {0.95f, 0.75f, 0.2f, 1.0f}, {0.55f, 0.6f, 0.75f, 1.0f}};
  engine::Material blade, grip, sticker;
  blade.texture = BatBladeTexture(design);
  grip.color = kGrips[design];
  sticker.texture = BatStickerTexture(design);
  return {blade, grip, sticker};
}

// The bats differ in their materials alone: one mesh serves them all. Each bat is entered twice,
// its renderer in the player's bat part and its object in BatSkin, where the place in the list is
// the design number.
void AddBats(engine::World& world, engine::SceneObject& hand, ModelPart& bat_part) {
  engine::SceneObject& holder = world.CreateObject("Bats", &hand);
  BatSkin& skin = holder.AddComponent<BatSkin>();
  const MeshPtr mesh = Shared(BatMesh());
  for (int k = 0; k < kBatDesigns; ++k) {
    engine::SceneObject& bat = world.CreateObject("Bat" + std::to_string(k), &holder);
    auto& r = bat.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.materials = BatMaterials(k);
    bat_part.renderers.push_back(&r);
    skin.Batmodels.push_back(&bat);
  }
}

// A joint the skeleton lacks is passed over without a word, so a misspelt joint name shows up as a
// missing piece of the body.
void Hang(engine::SceneObject& figure, const char* joint, const MeshPtr& mesh, const engine::Material& material) {
  engine::SceneObject* at = FindNamed(figure, joint);
  if (!at) return;
  auto& r = at->AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.materials = {material};
}

// Squeezes the mesh's texture coordinates into one region of the outfit picture, so that coat, hat
// and shoes can all wear the same material. PaintUmpireOutfit fills the same regions.
engine::Mesh In(engine::Mesh m, const UmpireRegion& r) { return engine::UvInto(std::move(m), {r.u0, r.v0}, {r.u1, r.v1}); }

// FNV-1a over the name's bytes, in wrapping 32-bit arithmetic, so a name gives the same number on
// every run and platform, which std::hash doesn't promise. The cast keeps a negative char from
// spreading its sign into the upper bits.
std::uint32_t NameHash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

}  // namespace

// The mesh's name is the whole key: while a mesh of that name is alive, the caller gets it and the
// new one is dropped, so different shapes must not carry the same name. The map holds weak
// pointers, so a mesh goes when its last user does, and its slot is filled again on the next
// request.
MeshPtr Shared(engine::Mesh mesh) {
  static std::map<std::string, std::weak_ptr<const engine::Mesh>> made;
  // The name is read before the mesh is moved from, and a reference into a std::map stays good
  // while other keys are added.
  auto& slot = made[mesh.name];
  if (MeshPtr kept = slot.lock()) return kept;
  MeshPtr fresh = std::make_shared<const engine::Mesh>(std::move(mesh));
  slot = fresh;
  return fresh;
}

void DressPlayerFigure(engine::World& world, CharacterStats& model) {
  engine::SceneObject& figure = model.object();
  // The hips stand for the whole skeleton: a figure that already has them keeps its own joints and
  // gets no new frame.
  if (!FindNamed(figure, "hips")) {
    // The skeleton hangs from a frame of its own, which the player's physique scales about his feet.
    engine::SceneObject& frame = world.CreateObject(std::string(appearance::kPhysiqueFrame), &figure);
    engine::CreateSkeleton(world, frame);
  }
  for (const appearance::FigurePiece& piece : appearance::FigurePieces()) {
    // Each row of the piece table holds a pointer to a member, which picks the part of the model
    // that this piece belongs to.
    ModelPart& part = model.*piece.part;
    engine::SceneObject* joint = FindNamed(figure, piece.joint);
    // A piece is left out if the model has no object for its part or the skeleton no such joint.
    // Overlays go to a list of their own, apart from the part's base renderers.
    if (!part.object || !joint) continue;
    auto& renderer = joint->AddComponent<engine::MeshRenderer>();
    renderer.mesh = piece.mesh;
    renderer.far_mesh = piece.far_mesh;
    (piece.overlay ? part.overlay_renderers : part.renderers).push_back(&renderer);
  }
  // Bats need both the right hand's joint and a bat part with an object.
  if (engine::SceneObject* hand = FindNamed(figure, "hand_r"); hand && model.mBat.object) {
    AddBats(world, *hand, model.mBat);
  }
  // The component keeps a bare pointer to the model, so the model must live as long as it does.
  // ShowDress comes last, once the pieces and bats are in their parts' lists.
  figure.AddComponent<ShirtNumberFacing>().model = &model;
  model.ShowDress();
}

namespace {

using JointMeshes = std::vector<std::pair<const char*, MeshPtr>>;

// Built on the first call and kept for the rest of the program, so these meshes never drop out of
// Shared's map. Each mesh is modelled about its joint as origin: limbs are shifted down y to hang
// from it.
const JointMeshes& UmpirePieces() {
  static const JointMeshes pieces = [] {
    const auto s = [](engine::Mesh m) { return Shared(std::move(m)); };
    // Lathe points are pairs of radius and height. Scaling z by 0.68 flattens the round coat into
    // a chest: 0.215 wide at its fullest from the middle, about 0.146 deep.
    const MeshPtr coat = s(In(engine::Transformed(engine::Lathe({{0.17f, -0.2f}, {0.2f, 0.05f}, {0.215f, 0.2f},
                                                                 {0.13f, 0.3f}, {0.06f, 0.32f}, {0.0f, 0.32f}},
                                                                16),
                                                  glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 0.68f})),
                              kUmpireCoat));
    const MeshPtr sleeve = s(In(At(engine::Capsule(0.058f, 0.36f, 8, 4), {0.0f, -0.15f, 0.0f}), kUmpireCoat));
    const MeshPtr fore = s(In(At(engine::Capsule(0.05f, 0.3f, 8, 4), {0.0f, -0.13f, 0.0f}), kUmpireCoat));
    const MeshPtr hand = s(In(At(engine::Box({0.08f, 0.10f, 0.05f}), {0.0f, -0.05f, 0.0f}), kUmpireSkin));
    // Kept as a plain mesh, since it is merged with the hat before sharing. Its top reaches 0.10 +
    // 0.11 = 0.21, under the hat's crown at 0.25.
    const engine::Mesh head = In(At(engine::Sphere(0.11f, 12, 8), {0.0f, 0.10f, 0.0f}), kUmpireSkin);
    const MeshPtr neck = s(In(At(engine::Capsule(0.05f, 0.16f, 8, 4), {0.0f, 0.04f, 0.0f}), kUmpireSkin));
    // Under a wide-brimmed hat: one outfit picture dresses both, so they are one mesh.
    const MeshPtr head_and_hat = s(engine::Merged(
        {{head, 0},
         {In(engine::Lathe({{0.0f, 0.13f}, {0.2f, 0.13f}, {0.2f, 0.14f}, {0.12f, 0.15f}, {0.115f, 0.24f}, {0.0f, 0.25f}},
                           12),
             kUmpireHat),
          0}}));
    const MeshPtr pelvis = s(In(engine::Lathe({{0.0f, -0.1f}, {0.16f, -0.1f}, {0.18f, 0.0f}, {0.17f, 0.1f}}, 14),
                                kUmpireTrousers));
    const MeshPtr thigh = s(In(At(engine::Capsule(0.08f, 0.5f, 8, 4), {0.0f, -0.22f, 0.0f}), kUmpireTrousers));
    const MeshPtr shin = s(In(At(engine::Capsule(0.065f, 0.46f, 8, 4), {0.0f, -0.21f, 0.0f}), kUmpireTrousers));
    const MeshPtr shoe = s(In(At(engine::Box({0.10f, 0.08f, 0.26f}), {0.0f, -0.02f, 0.05f}), kUmpireShoes));
    // Sixteen joints share ten meshes, as left and right limbs use the same one.
    return JointMeshes{{"chest", coat},         {"neck", neck},          {"head", head_and_hat},
                       {"upper_arm_l", sleeve}, {"upper_arm_r", sleeve}, {"lower_arm_l", fore},  {"lower_arm_r", fore},
                       {"hand_l", hand},        {"hand_r", hand},        {"hips", pelvis},       {"upper_leg_l", thigh},
                       {"upper_leg_r", thigh},  {"lower_leg_l", shin},   {"lower_leg_r", shin},  {"foot_l", shoe},
                       {"foot_r", shoe}};
  }();
  return pieces;
}

// A dancer: a top, a skirt or shorts, bare arms and legs, the head with its hair.
const JointMeshes& DancerPieces() {
  static const JointMeshes pieces = [] {
    const auto s = [](engine::Mesh m) { return Shared(std::move(m)); };
    // No texture regions are needed here, for the dancers wear plain colours. The names "chest"
    // and "hips" matter beyond finding the joint: DressDancerFigure picks the clothes by them.
    return JointMeshes{
        {"chest", s(engine::Transformed(engine::Lathe({{0.14f, -0.05f}, {0.17f, 0.1f}, {0.16f, 0.22f}, {0.06f, 0.28f},
                                                       {0.0f, 0.28f}},
                                                      12),
                                        glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 0.65f})))},
        {"hips", s(engine::Lathe({{0.0f, 0.1f}, {0.15f, 0.1f}, {0.25f, -0.22f}, {0.0f, -0.22f}}, 14))},
        {"head", s(At(engine::Sphere(0.1f, 12, 8), {0.0f, 0.10f, 0.0f}))},
        {"upper_arm_l", s(At(engine::Capsule(0.042f, 0.32f, 6, 4), {0.0f, -0.14f, 0.0f}))},
        {"upper_arm_r", s(At(engine::Capsule(0.042f, 0.32f, 6, 4), {0.0f, -0.14f, 0.0f}))},
        {"lower_arm_l", s(At(engine::Capsule(0.038f, 0.3f, 6, 4), {0.0f, -0.13f, 0.0f}))},
        {"lower_arm_r", s(At(engine::Capsule(0.038f, 0.3f, 6, 4), {0.0f, -0.13f, 0.0f}))},
        {"upper_leg_l", s(At(engine::Capsule(0.065f, 0.46f, 6, 4), {0.0f, -0.21f, 0.0f}))},
        {"upper_leg_r", s(At(engine::Capsule(0.065f, 0.46f, 6, 4), {0.0f, -0.21f, 0.0f}))},
        {"lower_leg_l", s(At(engine::Capsule(0.055f, 0.44f, 6, 4), {0.0f, -0.2f, 0.0f}))},
        {"lower_leg_r", s(At(engine::Capsule(0.055f, 0.44f, 6, 4), {0.0f, -0.2f, 0.0f}))},
        {"foot_l", s(At(engine::Box({0.09f, 0.07f, 0.22f}), {0.0f, -0.02f, 0.05f}))},
        {"foot_r", s(At(engine::Box({0.09f, 0.07f, 0.22f}), {0.0f, -0.02f, 0.05f}))}};
  }();
  return pieces;
}

}  // namespace

void DressUmpireFigure(engine::World& world, engine::SceneObject& umpire) {
  if (!FindNamed(umpire, "hips")) engine::CreateSkeleton(world, umpire);
  UmpireSkins& skins = umpire.AddComponent<UmpireSkins>();
  // The place in mats is the outfit number. The pieces start in the first outfit, so there must be
  // at least one.
  for (int k = 0; k < kUmpireOutfits; ++k) {
    engine::Material outfit;
    outfit.texture = UmpireOutfitTexture(k);
    skins.mats.push_back(outfit);
  }
  for (const auto& [joint, mesh] : UmpirePieces()) Hang(umpire, joint, mesh, skins.mats.front());
}

void DressDancerFigure(engine::World& world, engine::SceneObject& dancer, bool cheerleader) {
  if (!FindNamed(dancer, "hips")) engine::CreateSkeleton(world, dancer);
  static const engine::Color kSkins[] = {{0.93f, 0.78f, 0.66f, 1.0f}, {0.78f, 0.58f, 0.44f, 1.0f},
                                         {0.55f, 0.38f, 0.27f, 1.0f}, {0.4f, 0.27f, 0.19f, 1.0f}};
  static const engine::Color kClothes[] = {{0.9f, 0.15f, 0.45f, 1.0f}, {0.15f, 0.45f, 0.9f, 1.0f},
                                           {0.95f, 0.8f, 0.15f, 1.0f}, {0.2f, 0.75f, 0.35f, 1.0f},
                                           {0.95f, 0.45f, 0.1f, 1.0f}};
  const std::uint32_t h = NameHash(dancer.name());
  engine::Material skin, top, bottom, hair;
  // Clothes are picked from the hash shifted past its low three bits, so they don't simply follow
  // the skin, which uses the lowest two. A hash of 45 gives skin 45 % 4 = 1 and, for a fan, top
  // (45 >> 3) % 5 = 0. Cheerleaders all wear the same top and skirt; only their skin varies.
  skin.color = kSkins[h % 4];
  top.color = cheerleader ? engine::Color{0.95f, 0.95f, 0.97f, 1.0f} : kClothes[(h >> 3) % 5];
  bottom.color = cheerleader ? kClothes[0] : engine::Color{0.15f, 0.2f, 0.35f, 1.0f};
  for (const auto& [joint, mesh] : DancerPieces()) {
    // Held as a string so that == compares the text and not two pointers. Pieces other than chest
    // and hips, head and feet included, take the skin colour.
    const std::string j = joint;
    const engine::Material& m = j == "chest" ? top : j == "hips" ? bottom : skin;
    Hang(dancer, joint, mesh, m);
  }
}

}  // namespace match_build
