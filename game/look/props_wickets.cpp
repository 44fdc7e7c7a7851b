/*
 * Gives a wicket set its drawn stumps and bails, sized by the colliders of its child objects, and
 * puts the decorations on the middle stump. Children are known by the start of their names, and
 * each one dressed gets a "Look" child with a renderer and the materials of all designs. The
 * design number is the place in both the material list and the decoration list, so the two must
 * stay in the same order. Everything starts in design 0.
 */
#include "game/look/props_wickets.h"

#include <numbers>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/delivery/wickets.h"
#include "game/look/props_figures.h"
#include "game/look/props_textures.h"
#include "game/look/wicket_skins.h"

namespace match_build {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A stump of the box's height and width: a round post with a domed top and the spike's taper at its foot.
engine::Mesh StumpMesh(glm::vec3 size) {
  // The mesh is centred on its middle, to match a box placed by its centre. For a box 0.038 wide
  // and 0.71 high the radius is 0.019, and the foot widens from 0.0114 at y -0.325 to the full
  // radius at -0.295.
  const float r = size.x / 2.0f, h = size.y / 2.0f;
  return engine::Lathe({{0.0f, -h}, {r * 0.6f, -h + 0.03f}, {r, -h + 0.06f}, {r, h - 0.012f}, {r * 0.7f, h},
                        {0.0f, h}},
                       10);
}

// A bail lying across the stumps along its box's long side (z): two spigots and a fatter barrel.
engine::Mesh BailMesh(glm::vec3 size) {
  // The lathe spins its profile about y; the quarter turn about x lays that axis along z.
  const float half = size.z / 2.0f, r = size.x / 2.0f;
  return engine::Transformed(engine::Lathe({{0.0f, -half}, {r * 0.7f, -half}, {r * 0.7f, -half * 0.6f},
                                            {r, -half * 0.45f}, {r, half * 0.45f}, {r * 0.7f, half * 0.6f},
                                            {r * 0.7f, half}, {0.0f, half}},
                                           8),
                             glm::rotate(glm::mat4(1.0f), kPi / 2.0f, {1.0f, 0.0f, 0.0f}));
}

// Starting the backward search at 0 allows a match at the very beginning only, so this asks
// whether the name starts with the prefix.
bool Named(const engine::SceneObject& o, const char* prefix) { return o.name().rfind(prefix, 0) == 0; }

}  // namespace

void DressWickets(engine::World& world, engine::SceneObject& set) {
  std::vector<engine::Material> designs;
  for (int k = 0; k < kWicketDesigns; ++k) {
    engine::Material m;
    m.texture = StumpTexture(k);
    designs.push_back(m);
  }
  engine::SceneObject* middle = nullptr;
  for (engine::Transform* child : set.transform().children()) {
    engine::SceneObject& piece = child->object();
    const bool stump = Named(piece, "Stump"), bail = Named(piece, "Bail");
    const auto* box = piece.GetComponent<engine::BoxCollider>();
    if ((!stump && !bail) || !box || box->is_trigger()) continue;  // the drop volume is no piece
    // The new object goes under the piece and not under the set, so the list of children being
    // walked doesn't change.
    engine::SceneObject& look = world.CreateObject("Look", &piece);
    look.transform().set_local_position(box->center());
    auto& r = look.AddComponent<engine::MeshRenderer>();
    r.mesh = Shared(stump ? StumpMesh(box->size()) : BailMesh(box->size()));
    r.materials = {designs.front()};
    look.AddComponent<WicketSkins>().mats = designs;
    if (piece.name() == "Stump1") middle = &piece;
  }
  // Without a dressed piece named exactly "Stump1" the set gets no decorations and no
  // WicketTattos.
  if (!middle) return;
  // The decoration on the middle stump's face towards the bowler, one object per design.
  WicketTattos& tattos = set.AddComponent<WicketTattos>();
  // Points from the set towards x 0 of the world: a set at positive x looks along -x.
  const float towards_middle = set.transform().position().x > 0.0f ? -1.0f : 1.0f;
  const auto* box = middle->GetComponent<engine::BoxCollider>();
  const glm::vec3 size = box ? box->size() : glm::vec3(0.038f, 0.71f, 0.038f);
  for (int k = 0; k < kWicketDesigns; ++k) {
    engine::SceneObject& decal = world.CreateObject("Tatto" + std::to_string(k), middle);
    // Just off the stump's surface: for a width of 0.038 that is 0.019 + 0.002 = 0.021 from its
    // axis. The quarter turn then brings the quad's front from +z round to that same side.
    decal.transform().set_local_position({towards_middle * (size.x / 2.0f + 0.002f), 0.05f, 0.0f});
    decal.transform().set_local_euler_angles({0.0f, towards_middle * 90.0f, 0.0f});
    // Design 0 has an object but nothing to draw, which keeps the list's places equal to the
    // design numbers.
    if (k > 0) {
      auto& r = decal.AddComponent<engine::MeshRenderer>();
      r.mesh = Shared(engine::Quad({size.x * 0.8f, size.y * 0.4f}));
      engine::Material m;
      m.texture = StumpTattoTexture(k);
      m.transparent = true;
      r.materials = {m};
      r.cast_shadows = false;
    }
    tattos._tattos.push_back(&decal);
  }
}

}  // namespace match_build
