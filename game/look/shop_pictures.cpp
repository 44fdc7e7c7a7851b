#include "game/look/shop_pictures.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_snapshot.h"
#include "engine/render/sprite_painter.h"
#include "game/look/find_named.h"
#include "game/look/props_figures.h"
#include "game/look/props_textures.h"
#include "game/look/props_wickets.h"
#include "game/look/umpire_skins.h"
#include "game/look/wicket_skins.h"
#include "game/match/ground_data.h"
#include "game/squads/character_stats.h"

namespace match_build {

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
// Metres above the umpire's soles, where the shop's picture of him begins.
constexpr float kUmpireKnees = 0.5f;

glm::quat Turn(float yaw_degrees, float pitch_degrees = 0.0f, float roll_degrees = 0.0f) {
  return glm::angleAxis(roll_degrees * kDegree, glm::vec3(0, 0, 1)) *
         glm::angleAxis(pitch_degrees * kDegree, glm::vec3(1, 0, 0)) *
         glm::angleAxis(yaw_degrees * kDegree, glm::vec3(0, 1, 0));
}

// The bat a batsman carries, as the match dresses him: the design is the bat BatSkin would leave shown.
engine::Pixels SnapBat(engine::World& world, const GroundData::Stumps&, int design, int w, int h) {
  engine::SceneObject& figure = world.CreateObject("Batsman");
  CharacterStats& model = figure.AddComponent<CharacterStats>();
  model.mBat.object = &world.CreateObject("part", &figure);
  DressPlayerFigure(world, model);
  const engine::SceneObject* bat = FindNamed(figure, "Bat" + std::to_string(design));
  if (!bat) return {};
  // Its face (and the sticker) towards the buyer, laid across the card's picture handle up to the right.
  engine::SnapshotLook look;
  look.turn = Turn(180.0f, 8.0f, -58.0f);
  return engine::SnapshotModel(*bat, w, h, look);
}

// A set of stumps and bails of the match's sizes, dressed as the match dresses its wickets and shown in the
// design WicketSkins and WicketTattos would apply, seen from the bowler's side of the off side, a little from above.
engine::Pixels SnapStumps(engine::World& world, const GroundData::Stumps& sizes, int design, int w, int h) {
  engine::SceneObject& set = world.CreateObject("Stumps");
  const auto piece = [&](const std::string& name, glm::vec3 at, glm::vec3 size) {
    engine::SceneObject& o = world.CreateObject(name, &set);
    o.transform().set_local_position(at);
    o.AddComponent<engine::BoxCollider>().set_size(size);
  };
  const float tall = sizes.stump_size.y;
  for (int k = 0; k < 3; ++k) {
    piece("Stump" + std::to_string(k), {0.0f, tall / 2.0f, sizes.stump_gap * static_cast<float>(k - 1)},
          sizes.stump_size);
  }
  for (int k = 0; k < 2; ++k) {
    piece("Bail" + std::to_string(k),
          {0.0f, tall + sizes.bail_size.y / 2.0f, sizes.stump_gap * (static_cast<float>(k) - 0.5f)}, sizes.bail_size);
  }
  DressWickets(world, set);
  for (WicketSkins* skin : set.GetComponentsInChildren<WicketSkins>(true)) {
    auto* r = skin->object().GetComponent<engine::MeshRenderer>();
    if (r && design < static_cast<int>(skin->mats.size())) r->materials = {skin->mats[design]};
  }
  if (auto* tattos = set.GetComponent<WicketTattos>()) {
    for (std::size_t k = 0; k < tattos->_tattos.size(); ++k) tattos->_tattos[k]->SetActive(static_cast<int>(k) == design);
  }
  engine::SnapshotLook look;
  look.turn = Turn(-55.0f, 16.0f);
  return engine::SnapshotModel(set, w, h, look);
}

// The umpire as the match dresses him, in the outfit UmpireSkins would apply, turned a little from the front and
// shown from the knees up, so his coat and hat fill the card's wide picture.
engine::Pixels SnapUmpire(engine::World& world, const GroundData::Stumps&, int outfit, int w, int h) {
  engine::SceneObject& umpire = world.CreateObject("Umpire");
  DressUmpireFigure(world, umpire);
  const auto* skins = umpire.GetComponent<UmpireSkins>();
  if (!skins || outfit >= static_cast<int>(skins->mats.size())) return {};
  for (engine::MeshRenderer* r : umpire.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    r->materials = {skins->mats[outfit]};
  }
  engine::SnapshotLook look;
  look.turn = Turn(-20.0f, 6.0f);
  look.framed_from = kUmpireKnees;
  return engine::SnapshotModel(umpire, w, h, look);
}

struct Category {
  std::string_view tag;
  int designs;
  engine::Pixels (*snap)(engine::World&, const GroundData::Stumps&, int, int, int);
};
constexpr Category kCategories[] = {
    {"bat", kBatDesigns, &SnapBat}, {"umpires", kUmpireOutfits, &SnapUmpire}, {"wickets", kWicketDesigns, &SnapStumps}};

}  // namespace

std::string ShopPictureName(std::string_view category, int design) {
  return "shop/" + std::string(category) + "/" + std::to_string(design);
}

void RegisterShopPictures(const GroundData::Stumps& stumps) {
  engine::RegisterSpritePainter("shop/", [stumps](std::string_view name, int w, int h, engine::SpritePicture& out) {
    const std::string_view rest = name.substr(5);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return false;
    int design = -1;
    const std::string_view number = rest.substr(slash + 1);
    const char* end = number.data() + number.size();
    const auto [read_to, error] = std::from_chars(number.data(), end, design);
    if (error != std::errc() || read_to != end || design < 0) return false;
    for (const Category& category : kCategories) {
      if (category.tag != rest.substr(0, slash) || design >= category.designs) continue;
      // Built afresh in a world of its own, drawn once: the sprite atlas keeps the picture.
      engine::World scratch;
      out.pixels = category.snap(scratch, stumps, design, w > 0 ? w : 256, h > 0 ? h : 256);
      return !out.pixels.empty();
    }
    return false;
  });
}

}  // namespace match_build
