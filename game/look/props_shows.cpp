/*
 * Builds the coin, the trophy, the truck and the show platforms from simple shapes merged into few
 * meshes. Each piece of a merged mesh carries a slot number, and the materials handed to Draw must
 * stand in that order. Draw adds one renderer to an object and takes its mesh from Shared, so
 * equal props use the same copy. The coin and the cup are drawn on the object given, while the
 * truck and the stages get child objects of their own.
 */
#include "game/look/props_shows.h"

#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/look/props_figures.h"
#include "game/look/props_textures.h"
#include "game/match/toss_manager.h"

namespace match_build {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

engine::Material Colored(engine::Color c) {
  engine::Material m;
  m.color = c;
  return m;
}

engine::Mesh At(engine::Mesh m, glm::vec3 offset) { return engine::Translated(std::move(m), offset); }

// A disc lying flat: a quad turned to face up (sign +1) or down (-1). Its u runs along -x, so that seen from the
// face's side the picture reads the right way round (a quad's own u runs leftwards seen from its front).
engine::Mesh Face(float diameter, float y, float sign) {
  // A quad's front looks along +z. For sign +1 the turn about x is -90 degrees, which takes +z to
  // +y; for -1 it is +90 degrees and the front looks down.
  return engine::Transformed(engine::Quad({diameter, diameter}, {1.0f, 0.0f}, {0.0f, 1.0f}),
                             glm::translate(glm::mat4(1.0f), {0.0f, y, 0.0f}) *
                                 glm::rotate(glm::mat4(1.0f), -sign * kPi / 2.0f, {1.0f, 0.0f, 0.0f}));
}

void Draw(engine::SceneObject& o, engine::Mesh mesh, std::vector<engine::Material> materials, bool shadows = true) {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = Shared(std::move(mesh));
  r.materials = std::move(materials);
  r.cast_shadows = shadows;
}

}  // namespace

void DressCoin(engine::SceneObject& coin, const TossManager& toss) {
  // The toss describes its textures by the painter's name "coin", so that painter is registered
  // here, where the textures come into use.
  RegisterCoinPainter();
  const auto* box = coin.GetComponent<engine::BoxCollider>();
  const glm::vec3 size = box ? box->size() : glm::vec3(0.03f, 0.004f, 0.03f);
  // The disc lies in the xz plane, as wide as the box's longer side and as thick as its y. With
  // the fallback size the faces are 0.03 * 0.98 = 0.0294 across and lie at y 0.0024 and -0.0024,
  // just clear of the metal's ends at 0.002, so they don't flicker against it.
  const float d = std::max(size.x, size.z), h = size.y;
  // The faces are squares of the coin's picture, clear outside its round edge, over a gold disc.
  const engine::Color gold{0.95f, 0.78f, 0.25f, 1.0f};
  engine::Material heads, tails;
  heads.texture = toss.HeadsTex;
  tails.texture = toss.TailsTex;
  // PaintCoin leaves the corners of its square picture clear, and without blending they would show
  // as a square round the coin.
  heads.transparent = tails.transparent = true;
  Draw(coin,
       engine::Merged({{engine::Cylinder(d / 2.0f, h, 20, true), 0},
                       {Face(d * 0.98f, h / 2.0f + 0.0004f, 1.0f), 1},
                       {Face(d * 0.98f, -h / 2.0f - 0.0004f, -1.0f), 2}}),
       {Colored(gold), heads, tails}, false);
}

void DressCup(engine::SceneObject& cup) {
  // Foot, stem, bowl and lid of a trophy 0.5 m tall.
  const engine::Mesh body = engine::Lathe({{0.0f, 0.0f}, {0.09f, 0.0f}, {0.09f, 0.03f}, {0.05f, 0.05f},
                                           {0.025f, 0.12f}, {0.025f, 0.2f}, {0.06f, 0.23f}, {0.11f, 0.3f},
                                           {0.12f, 0.38f}, {0.1f, 0.42f}, {0.04f, 0.45f}, {0.03f, 0.5f}, {0.0f, 0.52f}},
                                          20);
  // Two handles, rings on either side of the bowl.
  std::vector<engine::MeshPiece> parts{{body, 0}};
  // The profile is a small closed loop, its first point repeated at the end, which the lathe
  // sweeps into a ring. Turned about x, the ring stands upright, and at x 0.13 it reaches from
  // 0.07 to 0.19: its inner side is sunk in the bowl, about 0.114 wide there, so the handle looks
  // joined.
  for (const float side : {-1.0f, 1.0f}) {
    parts.push_back({engine::Transformed(engine::Lathe({{0.05f, -0.01f}, {0.06f, 0.0f}, {0.05f, 0.01f},
                                                        {0.04f, 0.0f}, {0.05f, -0.01f}},
                                                       12),
                                         glm::translate(glm::mat4(1.0f), {side * 0.13f, 0.33f, 0.0f}) *
                                             glm::rotate(glm::mat4(1.0f), kPi / 2.0f, {1.0f, 0.0f, 0.0f})),
                     0});
  }
  Draw(cup, engine::Merged(parts), {Colored({1.0f, 0.82f, 0.3f, 1.0f})});
}

void DressTruck(engine::World& world, engine::SceneObject& truck) {
  // Along its own z: the cab in front, the flat-bed behind, wheels at the corners.
  engine::SceneObject& body = world.CreateObject("TruckLook", &truck);
  // The bed fills y 0.65 to 1.15, and the cab and the board both start at 1.15, resting on it. The
  // cab ends at z 2.9, and the dark window reaches 2.945 so that it stands out from the front.
  // Slots: 0 the bed, 1 the cab and board, 2 the window.
  Draw(body,
       engine::Merged({{At(engine::Box({2.3f, 0.5f, 6.0f}), {0.0f, 0.9f, 0.0f}), 0},
                       {At(engine::Box({2.2f, 1.4f, 1.6f}), {0.0f, 1.85f, 2.1f}), 1},
                       {At(engine::Box({2.0f, 0.6f, 0.05f}), {0.0f, 2.2f, 2.92f}), 2},
                       {At(engine::Box({2.2f, 1.3f, 0.08f}), {0.0f, 1.8f, -2.6f}), 1}}),
       {Colored({0.85f, 0.12f, 0.15f, 1.0f}), Colored({0.95f, 0.95f, 0.95f, 1.0f}), Colored({0.15f, 0.2f, 0.3f, 1.0f})});
  engine::SceneObject& wheels = world.CreateObject("TruckWheels", &truck);
  std::vector<engine::MeshPiece> tyres;
  for (const float x : {-1.15f, 1.15f}) {
    for (const float z : {-2.0f, 2.0f}) {
      // The turn about z lays the cylinder's axis along x, as an axle. The centre's height equals
      // the radius, 0.45, so the tyres touch the ground at y 0.
      tyres.push_back({engine::Transformed(engine::Cylinder(0.45f, 0.35f, 14, true),
                                           glm::translate(glm::mat4(1.0f), {x, 0.45f, z}) *
                                               glm::rotate(glm::mat4(1.0f), kPi / 2.0f, {0.0f, 0.0f, 1.0f})),
                       0});
    }
  }
  Draw(wheels, engine::Merged(tyres), {Colored({0.08f, 0.08f, 0.09f, 1.0f})});
}

void AddStage(engine::World& world, engine::SceneObject& parent, const char* name, glm::vec3 at, float height,
              float width, float depth) {
  engine::SceneObject& stage = world.CreateObject(name, &parent);
  stage.transform().set_local_position(at);
  // The block is raised by half its height to stand on the stage's origin. The covering slab is
  // centred on the top edge and sticks out 0.05 on each side, so no two surfaces share a plane:
  // for a height of 1 it fills y 0.97 to 1.03.
  Draw(stage,
       engine::Merged({{At(engine::Box({width, height, depth}), {0.0f, height / 2.0f, 0.0f}), 0},
                       {At(engine::Box({width + 0.1f, 0.06f, depth + 0.1f}), {0.0f, height, 0.0f}), 1}}),
       {Colored({0.2f, 0.22f, 0.28f, 1.0f}), Colored({0.85f, 0.1f, 0.2f, 1.0f})});
}

}  // namespace match_build
