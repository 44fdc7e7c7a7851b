#include "game/look/appearance_meshes.h"

#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitives.h"
#include "game/squads/appearance_layout.h"
#include "game/squads/character_stats.h"

namespace appearance {

namespace {

using engine::Mesh;

constexpr float kPi = std::numbers::pi_v<float>;

Mesh In(Mesh mesh, const UvRect& r) { return engine::UvInto(std::move(mesh), {r.u0, r.v0}, {r.u1, r.v1}); }
Mesh At(Mesh mesh, glm::vec3 offset) { return engine::Translated(std::move(mesh), offset); }
Mesh Flattened(Mesh mesh, float depth_scale) {
  return engine::Transformed(std::move(mesh), glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, depth_scale}));
}
// A part of the shirt region, v from v0 to v1 of the shirt picture.
UvRect ShirtBand(float v0, float v1) { return {kShirt.u0, v0, kShirt.u1, v1}; }

// How finely the rounded parts are cut: round the head, the limbs and the body.
struct Detail {
  int head_segments, head_rings;
  int limb_segments, limb_rings;
  int body_segments;
};
// Near; and far, where a figure stands only a few dozen pixels tall and its outline is what shows.
constexpr Detail kNear{12, 8, 8, 4, 12};
constexpr Detail kFar{8, 5, 6, 2, 8};

// The chest: a rounded, flattened barrel from the lower ribs to the collar, wider at the shoulders.
Mesh Chest(int segments) {
  return Flattened(engine::Lathe({{0.16f, -0.05f}, {0.19f, 0.05f}, {0.215f, 0.17f}, {0.205f, 0.25f}, {0.13f, 0.3f},
                                  {0.065f, 0.32f}, {0.0f, 0.32f}},
                                 segments),
                   0.62f);
}
Mesh Belly(int segments) {
  return Flattened(engine::Lathe({{0.165f, -0.04f}, {0.16f, 0.08f}, {0.165f, 0.2f}}, segments), 0.66f);
}
Mesh Pelvis(int segments) {
  return Flattened(engine::Lathe({{0.0f, -0.1f}, {0.15f, -0.1f}, {0.175f, 0.0f}, {0.168f, 0.1f}}, segments), 0.7f);
}

// A sphere pressed to the given half-sizes, hanging below the wrist.
Mesh Mitt(glm::vec3 half, int segments) {
  return engine::Transformed(engine::Sphere(1.0f, segments, segments / 2 + 2),
                             glm::translate(glm::mat4(1.0f), {0.0f, -half.y, 0.0f}) * glm::scale(glm::mat4(1.0f), half));
}

std::vector<FigurePiece> Pieces(const Detail& d) {
  const auto shared = [](Mesh m) { return std::make_shared<const Mesh>(std::move(m)); };
  // The face picture has the nose at u 0.5: the sphere's seam (u 0) goes to the back of the head.
  const Mesh head = At(engine::Transformed(engine::Sphere(0.11f, d.head_segments, d.head_rings),
                                           glm::rotate(glm::mat4(1.0f), kPi, {0.0f, 1.0f, 0.0f})),
                       {0.0f, 0.10f, 0.0f});
  const Mesh mask = engine::Transformed(head, glm::translate(glm::mat4(1.0f), {0.0f, 0.10f, 0.0f}) *
                                                  glm::scale(glm::mat4(1.0f), glm::vec3(1.03f)) *
                                                  glm::translate(glm::mat4(1.0f), {0.0f, -0.10f, 0.0f}));
  // The helmet: a shell over the skull, a peak, and a face guard of two bars and three struts.
  std::vector<engine::MeshPiece> helmet_parts;
  helmet_parts.push_back(
      {In(engine::Lathe({{0.136f, 0.07f}, {0.139f, 0.12f}, {0.125f, 0.18f}, {0.085f, 0.225f}, {0.0f, 0.24f}},
                        d.head_segments),
          kHelmet),
       0});
  helmet_parts.push_back({In(At(engine::Box({0.2f, 0.014f, 0.08f}), {0.0f, 0.105f, 0.15f}), kHelmet), 0});
  for (const float y : {0.035f, 0.07f}) {
    helmet_parts.push_back({In(At(engine::Box({0.2f, 0.01f, 0.01f}), {0.0f, y, 0.15f}), kGrille), 0});
  }
  for (const float x : {-0.05f, 0.0f, 0.05f}) {
    helmet_parts.push_back({In(At(engine::Box({0.01f, 0.08f, 0.01f}), {x, 0.055f, 0.152f}), kGrille), 0});
  }
  const Mesh helmet = engine::Merged(helmet_parts);

  const Mesh chest = In(Chest(d.body_segments), ShirtBand(0.3f, 1.0f));
  const Mesh belly = In(At(Belly(d.body_segments), {0.0f, 0.0f, 0.0f}), ShirtBand(0.0f, 0.3f));
  const Mesh pelvis = In(Pelvis(d.body_segments), kTrousers);
  const Mesh neck = At(engine::Capsule(0.05f, 0.16f, d.limb_segments, d.limb_rings), {0.0f, 0.04f, 0.0f});
  const Mesh upper_arm = At(engine::Capsule(0.05f, 0.34f, d.limb_segments, d.limb_rings), {0.0f, -0.15f, 0.0f});
  const Mesh lower_arm = At(engine::Capsule(0.044f, 0.3f, d.limb_segments, d.limb_rings), {0.0f, -0.13f, 0.0f});
  // Hands and gloves are rounded mitts (a sphere pressed flat), not blocks: close up they are what holds the bat.
  const Mesh hand = Mitt({0.045f, 0.058f, 0.03f}, d.limb_segments);
  const Mesh glove = In(Mitt({0.056f, 0.068f, 0.042f}, d.limb_segments), kGloves);
  const Mesh inner_glove = Mitt({0.05f, 0.063f, 0.036f}, d.limb_segments);
  const Mesh thigh =
      In(At(engine::Capsule(0.078f, 0.5f, d.limb_segments, d.limb_rings), {0.0f, -0.22f, 0.0f}), kTrousers);
  const Mesh shin =
      In(At(engine::Capsule(0.062f, 0.46f, d.limb_segments, d.limb_rings), {0.0f, -0.21f, 0.0f}), kTrousers);
  // A pad: a slab over the shin with a rounded knee roll on top.
  const Mesh pad =
      engine::Merged({{In(At(engine::Box({0.15f, 0.46f, 0.06f}), {0.0f, -0.21f, 0.07f}), kPads), 0},
                      {In(At(engine::Capsule(0.05f, 0.16f, d.limb_segments, 2), {0.0f, 0.02f, 0.07f}), kPads), 0}});
  // A shoe: a capsule laid along the foot, flattened, its sole at the ankle's height below the joint.
  const Mesh shoe = In(engine::Transformed(engine::Capsule(0.05f, 0.27f, d.limb_segments, 2),
                                           glm::translate(glm::mat4(1.0f), {0.0f, -0.03f, 0.05f}) *
                                               glm::scale(glm::mat4(1.0f), {1.0f, 0.8f, 1.0f}) *
                                               glm::rotate(glm::mat4(1.0f), kPi / 2.0f, {1.0f, 0.0f, 0.0f})),
                       kShoes);
  const Mesh glasses = In(At(engine::Box({0.18f, 0.035f, 0.03f}), {0.0f, 0.11f, 0.105f}), kGlasses);

  const auto chest_m = shared(chest), belly_m = shared(belly), pelvis_m = shared(pelvis);
  const auto neck_m = shared(neck), upper_m = shared(upper_arm);
  const auto lower_m = shared(lower_arm), hand_m = shared(hand), glove_m = shared(glove);
  const auto inner_m = shared(inner_glove), thigh_m = shared(thigh), shin_m = shared(shin), pad_m = shared(pad);
  const auto shoe_m = shared(shoe), face_m = shared(head), mask_m = shared(mask), number_m = shared(NumberPatch());
  const auto helmet_m = shared(helmet), glasses_m = shared(glasses);
  using C = CharacterStats;
  return std::vector<FigurePiece>{
      {&C::mPants, "hips", pelvis_m},       {&C::mShirts, "spine", belly_m},
      {&C::mShirts, "chest", chest_m},      {&C::mShirts, "chest", number_m, true},
      {&C::mBody, "neck", neck_m},          {&C::mFace, "head", face_m},
      {&C::mFace, "head", mask_m, true},    {&C::mHelmet, "head", helmet_m},
      {&C::mGlasses, "head", glasses_m},    {&C::mBody, "upper_arm_l", upper_m},
      {&C::mBody, "upper_arm_r", upper_m},  {&C::mBody, "lower_arm_l", lower_m},
      {&C::mBody, "lower_arm_r", lower_m},  {&C::mHands, "hand_l", hand_m},
      {&C::mHands, "hand_r", hand_m},       {&C::mGloves, "hand_l", glove_m},
      {&C::mGloves, "hand_r", glove_m},     {&C::mGloves1, "hand_l", inner_m},
      {&C::mGloves1, "hand_r", inner_m},    {&C::mPants, "upper_leg_l", thigh_m},
      {&C::mPants, "upper_leg_r", thigh_m}, {&C::mPants, "lower_leg_l", shin_m},
      {&C::mPants, "lower_leg_r", shin_m},  {&C::mPads, "lower_leg_l", pad_m},
      {&C::mPads, "lower_leg_r", pad_m},    {&C::mShoes, "foot_l", shoe_m},
      {&C::mShoes, "foot_r", shoe_m},
  };
}

}  // namespace

Mesh NumberPatch() {
  // Faces the back (-z): turned half round, its +x (where u grows) points to the left of the player, which is the
  // right of anyone behind him.
  return engine::Transformed(engine::Quad({0.2f, 0.16f}, {kNumberU0, 0.0f}, {kNumberU1, 1.0f}),
                             glm::translate(glm::mat4(1.0f), {0.0f, 0.12f, -0.138f}) *
                                 glm::rotate(glm::mat4(1.0f), kPi, {0.0f, 1.0f, 0.0f}));
}

const std::vector<FigurePiece>& FigurePieces() {
  static const std::vector<FigurePiece> pieces = [] {
    std::vector<FigurePiece> near = Pieces(kNear);
    const std::vector<FigurePiece> far = Pieces(kFar);
    for (std::size_t i = 0; i < near.size(); ++i) near[i].far_mesh = far[i].mesh;
    return near;
  }();
  return pieces;
}

}  // namespace appearance
