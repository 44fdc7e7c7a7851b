#include "game/scenes/training_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cloth.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_layout.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/batting_ui_manager.h"
#include "game/batting/runner_ui_manager.h"
#include "game/core/app_controller.h"
#include "game/core/data_error.h"
#include "game/delivery/bowler.h"
#include "game/delivery/bowling_aim.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/fielding/fielder.h"
#include "game/fielding/goal_keeper.h"
#include "game/match/match_manager.h"
#include "game/practice/bowling_machine.h"
#include "game/practice/net_catch.h"
#include "game/practice/net_knots.h"
#include "game/practice/practice_manager.h"
#include "game/scenes/match_scene.h"
#include "game/squads/character_stats.h"

namespace {

// The nets round the striker's end (his stumps at x = 10.06): two sides along the pitch and one behind him.
struct NetPlace {
  const char* name;
  glm::vec3 centre;
  float yaw_degrees;
  glm::vec2 size;
};
constexpr float kNetHeight = 3.2f;
const NetPlace kNets[] = {
    {"NetOff", {8.0f, kNetHeight / 2.0f, 1.9f}, 0.0f, {9.0f, kNetHeight}},
    {"NetLeg", {8.0f, kNetHeight / 2.0f, -1.9f}, 0.0f, {9.0f, kNetHeight}},
    {"NetBack", {12.6f, kNetHeight / 2.0f, 0.0f}, 90.0f, {3.8f, kNetHeight}},
};
// The mesh of the nets: the ball's capsule is wider than the widest gap between nodes, so no ball slips
// through a net without moving it.
constexpr float kMeshAlong = 0.25f;
constexpr float kMeshUp = 0.3f;
// The ball's stand-in for the nets: wider than the ball, so the cloth gives before the ball reaches it.
constexpr float kBallCapsuleRadius = 0.2f;
// Above every camera of the match's scenery, which never hands over in the nets.
constexpr int kNetsCamPriority = 40;

int Nodes(float length, float spacing) { return std::clamp(static_cast<int>(std::ceil(length / spacing)) + 1, 2, 128); }

template <typename T>
std::vector<T*> AllInScene(engine::World& world) {
  std::vector<T*> found;
  for (engine::SceneObject* root : world.active_scene().roots()) {
    for (T* t : root->GetComponentsInChildren<T>(true)) found.push_back(t);
  }
  return found;
}

template <typename T>
T* OneInScene(engine::World& world) {
  const std::vector<T*> all = AllInScene<T>(world);
  return all.empty() ? nullptr : all.front();
}

bool IsAncestorOf(const engine::SceneObject& a, const engine::SceneObject* o) {
  for (; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
    if (o == &a) return true;
  }
  return false;
}

engine::Cloth& Net(engine::World& world, engine::SceneObject& parent, const NetPlace& place, bool drawn) {
  engine::SceneObject& o = world.CreateObject(place.name, &parent);
  o.transform().set_local_position(place.centre);
  o.transform().set_local_rotation(glm::angleAxis(glm::radians(place.yaw_degrees), glm::vec3(0, 1, 0)));
  engine::Cloth& cloth = o.AddComponent<engine::Cloth>();
  cloth.set_size(place.size);
  cloth.set_resolution(Nodes(place.size.x, kMeshAlong), Nodes(place.size.y, kMeshUp));
  cloth.set_pinned_edges(engine::Cloth::kTop | engine::Cloth::kLeft | engine::Cloth::kRight);
  cloth.set_stiffness(0.6f);
  cloth.set_mass(2.0f);
  cloth.set_damping(0.1f);
  cloth.set_thickness(0.03f);
  if (drawn) {
    // Knots where the cloth's nodes are, and a post at each end: drawn only when a window shows them.
    NetKnots& knots = o.AddComponent<NetKnots>();
    knots.cloth = &cloth;
    const auto knot_mesh = std::make_shared<const engine::Mesh>(engine::Sphere(0.06f, 6, 4));
    for (int y = 0; y < cloth.resolution_y(); y += 2) {
      for (int x = 0; x < cloth.resolution_x(); x += 2) {
        const int node = cloth.NodeIndex(x, y);
        engine::SceneObject& knot = world.CreateObject("Knot", &parent);
        knot.transform().set_position(cloth.node_positions()[static_cast<std::size_t>(node)]);
        engine::MeshRenderer& r = knot.AddComponent<engine::MeshRenderer>();
        r.mesh = knot_mesh;
        r.materials[0].color = {0.92f, 0.92f, 0.88f, 1.0f};
        r.cast_shadows = false;
        knots.knots.push_back(&knot);
        knots.nodes.push_back(node);
      }
    }
    const auto post_mesh = std::make_shared<const engine::Mesh>(engine::Cylinder(0.05f, kNetHeight, 8, true));
    for (const float side : {-0.5f, 0.5f}) {
      engine::SceneObject& post = world.CreateObject("NetPost", &o);
      post.transform().set_local_position({side * place.size.x, 0.0f, 0.0f});
      engine::MeshRenderer& r = post.AddComponent<engine::MeshRenderer>();
      r.mesh = post_mesh;
      r.materials[0].color = {0.35f, 0.3f, 0.25f, 1.0f};
    }
  }
  return cloth;
}

// The tutorial panels and the home control; a broken file is a DataError naming it and the element.
engine::UiLayout LoadTutorial(engine::World& world, const GameData& data, engine::SceneObject* parent) {
  try {
    engine::UiLayout l = engine::UiLayout::Load(data.assets / "ui" / "training" / "tutorial.json", world, parent);
    l.Object("battingTut");
    l.Object("bowlingTut");
    for (const char* id : {"BattingStartBtn", "BowlingStartBtn", "HomeBtn"}) l.Get<engine::Button>(id);
    return l;
  } catch (const engine::UiLayoutError& e) {
    throw DataError(e.what());
  }
}

}  // namespace

void BuildTrainingScene(engine::World& world, const GameData& data) {
  AppController::mode = GameMode::Training;
  BuildMatchScene(world, data);
  MatchManager* match = OneInScene<MatchManager>(world);
  BowlingUiManager* bowling = OneInScene<BowlingUiManager>(world);
  BattingUiManager* batting = OneInScene<BattingUiManager>(world);
  Bowler* bowler = OneInScene<Bowler>(world);
  const std::vector<BatsmanController*> batsmen = AllInScene<BatsmanController>(world);
  if (!match || !bowling || !batting || !bowler || batsmen.empty()) {
    throw DataError("the training nets need the match's bowler, batsman and controls; the match scene lacks them");
  }
  engine::SceneObject* field = &match->object();
  while (field->transform().parent()) field = &field->transform().parent()->object();

  // No match in the nets: no controller, no fielders, no keeper, no running; one batsman at the crease.
  match->object().SetActive(false);
  for (Fielder* f : AllInScene<Fielder>(world)) {
    f->set_enabled(false);
    if (&f->object() != &bowler->object()) f->object().SetActive(false);
  }
  for (GoalKeeper* k : AllInScene<GoalKeeper>(world)) k->object().SetActive(false);
  for (RunnerUIManager* r : AllInScene<RunnerUIManager>(world)) r->set_enabled(false);
  batsmen[0]->_myside = BatsmanController::Striker;
  batsmen[0]->_runningSide = BatsmanController::Striker;
  for (std::size_t i = 1; i < batsmen.size(); ++i) {
    batsmen[i]->_myside = BatsmanController::NonStriker;
    batsmen[i]->_runningSide = BatsmanController::NonStriker;
    batsmen[i]->object().SetActive(false);
  }
  // Only the delivery controls of the match's screens stay; both sides start computer-driven, and the
  // practice manager hands the player's side to the player.
  for (engine::SceneObject* root : world.active_scene().roots()) {
    if (root->name() != "MatchScreens") continue;
    for (engine::Transform* child : root->transform().children()) {
      engine::SceneObject& canvas = child->object();
      if (!IsAncestorOf(canvas, match->_battingUI) && !IsAncestorOf(canvas, match->_bowlingUI)) canvas.SetActive(false);
    }
  }
  for (engine::SceneObject* ui : {match->_battingUI, match->_bowlingUI}) {
    if (auto* group = ui->GetComponent<engine::CanvasGroup>()) {
      group->set_alpha(1.0f);
      group->set_interactable(true);
      group->set_blocks_touches(true);
    }
  }
  bowling->BowlingAi = true;
  batting->BattingAi = true;

  // The training ball: the match's, renamed, with a capsule the nets give way to (switched off for physics:
  // it pushes only the cloth).
  engine::SceneObject* ball = bowler->_Ball;
  if (ball) {
    ball->set_name("TrainingBall");
    engine::SceneObject& capsule_object = world.CreateObject("TrainingBallCapsule", ball);
    engine::CapsuleCollider& capsule = capsule_object.AddComponent<engine::CapsuleCollider>();
    capsule.set_radius(kBallCapsuleRadius);
    capsule.set_height(2.0f * kBallCapsuleRadius);
    capsule.set_enabled(false);
  }

  // The view from behind the bowler, nearer than the match's broadcast view: the nets fill the screen.
  engine::SceneObject& view = world.CreateObject("NetsCam", field);
  view.transform().set_position({-21.0f, 3.4f, 0.0f});
  view.transform().LookAt({6.0f, 0.9f, 0.0f});
  view.AddComponent<engine::VirtualCamera>(kNetsCamPriority);

  engine::SceneObject& nets = world.CreateObject("Nets", field);
  const bool drawn = world.GetSystem<engine::RenderSystem>().presenting();
  std::vector<engine::Cloth*> cloths;
  for (const NetPlace& place : kNets) cloths.push_back(&Net(world, nets, place, drawn));
  nets.AddComponent<NetCatch>().nets = cloths;

  engine::SceneObject& host = world.CreateObject("Training");
  engine::UiLayout tutorial;
  try {
    tutorial = LoadTutorial(world, data, &host);
  } catch (...) {
    host.Destroy();
    throw;
  }
  // Inactive until everything is set, so its creation (which pauses the game) sees the whole scene.
  engine::SceneObject& manager_object = world.CreateObject("PracticeManager", &host);
  manager_object.SetActive(false);
  PracticeManager& practice = manager_object.AddComponent<PracticeManager>();
  practice._bowingManager = bowling;
  practice._battingManager = batting;
  practice._bowler = bowler->object().GetComponentInParent<CharacterStats>();
  practice._batsman = batsmen[0]->object().GetComponentInParent<CharacterStats>();
  practice._bowlerObject = &bowler->object();
  practice._batsmanObject = &batsmen[0]->object();
  practice._cloth = cloths;
  practice.battingTut = &tutorial.Object("battingTut");
  practice.bowlingTut = &tutorial.Object("bowlingTut");
  PracticeManager* p = &practice;
  tutorial.Get<engine::Button>("BattingStartBtn").AddClickHandler([p] { p->StartBtn(); });
  tutorial.Get<engine::Button>("BowlingStartBtn").AddClickHandler([p] { p->StartBtn(); });
  tutorial.Get<engine::Button>("HomeBtn").AddClickHandler([p] { p->Home(); });

  // The launcher at the bowler's end, aimed at the striker's stumps.
  engine::SceneObject& machine_object = world.CreateObject("BowlingMachine", field);
  engine::SceneObject& launch = world.CreateObject("BowlingMachineRef", &machine_object);
  launch.transform().set_position({-9.0f, 2.0f, 0.0f});
  launch.transform().set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  engine::SceneObject& aim_point = world.CreateObject("BowlingMachineAim", &launch);
  aim_point.transform().set_local_position({0.0f, 5.0f, 19.0f});
  launch.AddComponent<BowlingAim>().target = &aim_point.transform();
  BowlingMachine& machine = machine_object.AddComponent<BowlingMachine>();
  machine._Ball = ball;
  machine._ref = &launch;

  manager_object.SetActive(true);
}

void CheckTrainingScene(const GameData& data) {
  // The rest of the nets is the match's, checked with the match.
  engine::World scratch;
  LoadTutorial(scratch, data, nullptr);
}
