// What the match looks like: every solid collider drawn as its own shape (the grass and the strip in the pitch
// index's pair of pictures, the ball), the boundary rope as a ring on the grass, and, when a window will draw it,
// every player as a jointed figure dressed by CharacterStats and posed by his animation, the umpires in the
// shop's outfit, the stumps and bails in the shop's design, the coin, the cup, the truck, the dancers and their
// stages, and the three stadiums (stadium_build.cpp). Headless the figures and the scenery are left out: they
// would only cost time, and what is drawn never changes what is played.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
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
#include "game/core/app_controller.h"
#include "game/batting/batsman_controller.h"
#include "game/delivery/bowler.h"
#include "game/delivery/landing_mark.h"
#include "game/fielding/fielder.h"
#include "game/fielding/goal_keeper.h"
#include "game/delivery/wickets.h"
#include "game/look/stadium/audience_optimizer.h"
#include "game/match/match_manager.h"
#include "game/match/toss_manager.h"
#include "game/presentation/umpire.h"
#include "game/scenes/match_build.h"
#include "game/look/match_textures.h"
#include "game/look/props_figures.h"
#include "game/look/props_shows.h"
#include "game/look/props_wickets.h"
#include "game/look/stadium/stadium_build.h"
#include "game/look/appearance_painters.h"
#include "game/look/appearance_team_art.h"
#include "game/squads/character_stats.h"

namespace match_build {

namespace {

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

// The pitch index's pair; an index outside the pairs is pair 0, as the match controller reads it.
int PitchKind() { return AppController::pitch >= 0 && AppController::pitch < kPitchKinds ? AppController::pitch : 0; }

// The grass and the strip wear their painted pictures; everything else its plain colour.
engine::Material MaterialOf(const std::string& tag, const GroundData& ground) {
  if (tag == "Ground") return Painted(MownGrassTexture(PitchKind()), glm::vec2(kMownRepeats));
  if (tag == "Pitch") return Painted(PitchTexture(ground, PitchKind()));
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

// Pieces that get a look of their own when drawn: the stumps and bails (props_wickets.cpp) and the coin.
bool DressedElsewhere(const engine::SceneObject& o) {
  if (o.tag() == TossManager::kCoinTag) return true;
  const engine::Transform* parent = o.transform().parent();
  return parent && parent->object().GetComponent<Wickets>();
}

// Solids inside a figure (a batsman's pads and body volumes) are part of how he plays, not of how he looks.
void Walk(engine::World& world, const GroundData& ground, engine::SceneObject& o, bool in_figure, bool drawn) {
  if (auto* model = o.GetComponent<CharacterStats>()) {
    if (drawn) DressPlayerFigure(world, *model);
    in_figure = true;
  }
  if (!in_figure && !o.GetComponent<engine::MeshRenderer>() && !(drawn && DressedElsewhere(o))) {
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
  for (engine::Transform* child : children) Walk(world, ground, child->object(), in_figure, drawn);
}

// Every object at or below root, depth first.
void ForEach(engine::SceneObject& root, const std::function<void(engine::SceneObject&)>& each) {
  each(root);
  const std::vector<engine::Transform*> children = root.transform().children();
  for (engine::Transform* child : children) ForEach(child->object(), each);
}

// The winning captain holds the cup by its foot in his right hand, between his hands as he lifts it: the hand's
// -y runs from the wrist to the fingers, so the cup is turned half round to stand upright when his arms are up.
void HandTheCup(engine::SceneObject& field, engine::SceneObject& cup) {
  engine::SceneObject* captain = FindNamed(field, "EndCaptain");
  engine::SceneObject* hand = captain ? FindNamed(*captain, "hand_r") : nullptr;
  if (!hand) return;
  cup.transform().SetParent(&hand->transform(), false);
  cup.transform().set_local_position({-0.17f, -0.06f, 0.02f});
  cup.transform().set_local_rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)));
}

// Only the batsmen carry a bat and wear pads, gloves and a helmet; the keeper keeps his pads, gloves and helmet
// but not the bat; the bowler and the fielders play bare-headed in their shirts. Their parts' objects hold nothing
// that plays (the batsmen's, which hold the bat's and the pads' volumes, are never touched), so this is how they
// look and no more.
void KitPlayFigures(engine::SceneObject& field) {
  ForEach(field, [](engine::SceneObject& o) {
    CharacterStats* model = o.GetComponent<CharacterStats>();
    if (!model || o.GetComponent<BatsmanController>() || o.name() == "FakeBatsman") return;
    const bool keeper = o.GetComponent<GoalKeeper>() != nullptr;
    const bool fielding = keeper || o.GetComponent<Fielder>() != nullptr || o.GetComponent<Bowler>() != nullptr;
    if (!fielding) return;
    model->mBat.SetShown(false);
    model->mGloves1.SetShown(false);
    for (ModelPart* part : {&model->mPads, &model->mGloves, &model->mHelmet}) part->SetShown(keeper);
  });
}

// The props and the figures that are not players, found by what they are.
void DressScenery(Build& b) {
  engine::World& world = b.world;
  std::vector<engine::SceneObject*> wickets, umpires, dancers, fans, coins;
  ForEach(*b.field, [&](engine::SceneObject& o) {
    const std::string& n = o.name();
    if (o.GetComponent<Wickets>()) wickets.push_back(&o);
    if (o.GetComponent<Umpire>() || n == "TossUmpire") umpires.push_back(&o);
    if (n.rfind("CheerGirl", 0) == 0) dancers.push_back(&o);
    if (n.rfind("Fan", 0) == 0 && o.GetComponent<engine::Animator>()) fans.push_back(&o);
    if (o.tag() == TossManager::kCoinTag) coins.push_back(&o);
  });
  for (engine::SceneObject* set : wickets) DressWickets(world, *set);
  for (engine::SceneObject* umpire : umpires) DressUmpireFigure(world, *umpire);
  for (engine::SceneObject* dancer : dancers) DressDancerFigure(world, *dancer, true);
  for (engine::SceneObject* fan : fans) DressDancerFigure(world, *fan, false);
  if (b.toss) {
    for (engine::SceneObject* coin : coins) DressCoin(*coin, *b.toss);
  }
  if (engine::SceneObject* cup = FindNamed(*b.field, "Cup")) {
    DressCup(*cup);
    HandTheCup(*b.field, *cup);
  }
  if (engine::SceneObject* truck = FindNamed(*b.field, "CelebTruck")) DressTruck(world, *truck);
  // What the dancers stand on; the fans behind them and the batting side stand on the grass.
  if (engine::SceneObject* floor = FindNamed(*b.field, "CrowdStage")) {
    AddStage(world, *floor, "DanceFloor", {-45.0f, 0.0f, 46.0f}, 0.08f, 10.0f, 4.0f);
  }
}

// The target and the swing arrow on the pitch, drawn clear of the strip's surface and never shaded: the bowler
// aims with them at every quality.
void BuildLandingMark(Build& b) {
  if (!b.ground.landing_spot) return;
  constexpr float kLift = 0.015f;  // above the strip's top, so the two never fight over the same depth
  engine::SceneObject& mark = b.Object("LandingMark", b.field);
  LandingMark& look = mark.AddComponent<LandingMark>();
  look.spot = b.ground.landing_spot;
  look.arrow = b.ground.bowling_arrow;
  const auto flat = [](engine::MeshRenderer& r) {
    r.cast_shadows = false;
    r.receive_shadows = false;
  };
  auto& target = mark.AddComponent<engine::MeshRenderer>();
  target.mesh = Shared(engine::Merged({
      {engine::Translated(engine::Cylinder(0.55f, 0.01f, 40, true), {0.0f, kLift, 0.0f}), 0},
      {engine::Translated(engine::Cylinder(0.36f, 0.02f, 40, true), {0.0f, kLift + 0.01f, 0.0f}), 1},
  }));
  target.materials = {Plain(engine::Color::White()), Plain({0.86f, 0.1f, 0.12f, 1.0f})};
  flat(target);
  look.target = &target;
  // The arrow lies flat, pointing from the target up the pitch towards the striker.
  const std::vector<glm::vec2> outline = {{0.55f, -0.08f}, {1.4f, -0.08f}, {1.4f, -0.24f}, {1.95f, 0.0f},
                                          {1.4f, 0.24f},   {1.4f, 0.08f},  {0.55f, 0.08f}};
  const glm::mat4 lay_flat = glm::translate(glm::mat4(1.0f), {0.0f, kLift + 0.01f, 0.0f}) *
                             glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  engine::SceneObject& arrow = b.Object("SwingArrow", &mark);
  auto& pointer = arrow.AddComponent<engine::MeshRenderer>();
  pointer.mesh = Shared(engine::Transformed(engine::Extrusion(outline, 0.01f), lay_flat));
  pointer.materials = {Plain({1.0f, 0.84f, 0.04f, 1.0f})};
  flat(pointer);
  look.pointer = &pointer;
}

// The guard that freezes every crowd of the stadium on show when the phone cannot keep up.
void GuardCrowds(Build& b) {
  AudienceOptimizer& guard = b.Object("AudienceOptimizer", b.field).AddComponent<AudienceOptimizer>();
  guard._stadium = b.match->_stadium;
}

// Every stadium of the match, and the light of the one the stadium index shows.
void BuildStadiumLooks(Build& b) {
  MatchManager& m = *b.match;
  for (std::size_t s = 0; s < m._stadium.size() && s < static_cast<std::size_t>(kStadiums); ++s) {
    BuildStadiumLook(*m._stadium[s], static_cast<int>(s), b.data.ground.boundary_radius, b.scoring);
  }
  int shown = AppController::stadium;
  if (shown < 0 || shown >= kStadiums) shown = 0;
  // From the engine's own light, not from what the world holds: the scene before (the menu with its ground or
  // its stage in view) may still have lent it another.
  engine::RenderSettings& settings = b.world.GetSystem<engine::RenderSystem>().settings;
  settings = engine::RenderSettings{};
  StadiumLight(shown, settings);
  GuardCrowds(b);
}

}  // namespace

void BuildLook(Build& b) {
  const bool drawn = b.world.GetSystem<engine::RenderSystem>().presenting();
  if (drawn) {
    appearance::RegisterAppearancePainters();
    appearance::RegisterTeamArtPainters();
  }
  Walk(b.world, b.data.ground, *b.field, false, drawn);
  if (drawn) KitPlayFigures(*b.field);
  // The rope: a white ring on the grass at the boundary's radius.
  engine::SceneObject& rope = b.Object("Rope", b.field, {0.0f, 0.06f, 0.0f});
  auto& ring = rope.AddComponent<engine::MeshRenderer>();
  ring.mesh = Shared(engine::Cylinder(b.data.ground.boundary_radius, 0.12f, 128, false));
  ring.materials = {Plain(engine::Color::White())};
  ring.cast_shadows = false;
  BuildLandingMark(b);
  if (!drawn) return;
  DressScenery(b);
  BuildStadiumLooks(b);
}

}  // namespace match_build
