#include "game/scenes/menu_stage_build.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "game/look/appearance_painters.h"
#include "game/look/appearance_team_art.h"
#include "game/look/props_figures.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/menu_stage.h"
#include "game/menus/squads/team_selection_manager.h"
#include "game/menus/squads/tournament_team_selection.h"
#include "game/menus/tournament_manager.h"
#include "game/menus/tournament_results.h"
#include "game/scenes/menu_files.h"
#include "game/scenes/menu_ground_build.h"
#include "game/squads/character_stats.h"

namespace {

// Where the figures stand: the two sides of the team choice under the middle of their halves of the panel, the
// tournament's captain under the left half of its team choice and in the middle of its result. The camera looks
// along -z, so the screen's left is +x.
constexpr float kPodiumHeight = 0.22f;
constexpr glm::vec3 kSide1{1.95f, kPodiumHeight, 0.0f};
constexpr glm::vec3 kSide2{-1.95f, kPodiumHeight, 0.0f};
constexpr glm::vec3 kCaptain{1.25f, kPodiumHeight, 0.0f};
constexpr glm::vec3 kResultCaptain{0.0f, kPodiumHeight, 0.0f};
// The models face +z, the camera; each is turned a little towards the middle (a negative turn for one on the
// screen's left).
constexpr float kTurn = -16.0f;
// The showcase poses they hold: 0 the bat raised, 4 the arms folded.
constexpr int kSide1Pose = 0;
constexpr int kSide2Pose = 4;
constexpr int kCaptainPose = 0;
constexpr int kResultPose = 4;

// The showcase clips and their set, read once per run: the menu is built at every return from a match.
std::shared_ptr<const engine::AnimationSet> ShowcaseSet(const std::filesystem::path& assets) {
  static std::map<std::string, std::shared_ptr<const engine::AnimationSet>> loaded;
  const std::string key = assets.lexically_normal().string();
  if (const auto it = loaded.find(key); it != loaded.end()) return it->second;
  engine::AnimationLibrary library;
  library.LoadClipFile(assets / "anim" / "showcase.json");
  library.LoadSetFile(assets / "anim" / "sets" / "showcase.json");
  for (const engine::AnimationLoadError& e : library.errors()) engine::Log::Error(e.ToString());
  std::shared_ptr<const engine::AnimationSet> set = library.FindSet("showcase");
  if (!set) engine::Log::Warning("the menu's figures have no showcase animations; they stand at rest");
  loaded[key] = set;
  return set;
}

engine::Material Plain(const engine::Color& color) {
  engine::Material m;
  m.color = color;
  return m;
}

void Draw(engine::SceneObject& o, engine::Mesh mesh, const engine::Color& color, bool casts = true) {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = match_build::Shared(std::move(mesh));
  r.materials = {Plain(color)};
  r.cast_shadows = casts;
}

// A player model with an object for each part, in a batsman's showing: no helmet, pads or gloves to hide the
// face and the kit, the bat in his hand.
CharacterStats& Figure(engine::World& world, engine::SceneObject& parent, const std::string& name, glm::vec3 at,
                       float yaw_degrees) {
  engine::SceneObject& o = world.CreateObject(name, &parent);
  o.transform().set_local_position(at);
  o.transform().set_local_euler_angles({0.0f, yaw_degrees, 0.0f});
  o.SetActive(false);
  CharacterStats& model = o.AddComponent<CharacterStats>();
  for (ModelPart* part : {&model.mBat, &model.mBody, &model.mFace, &model.mGlasses, &model.mGloves, &model.mGloves1,
                          &model.mHands, &model.mHelmet, &model.mPads, &model.mPants, &model.mShirts, &model.mShoes}) {
    part->object = &world.CreateObject("part", &o);
  }
  for (ModelPart* hidden : {&model.mGloves, &model.mPads, &model.mHelmet}) hidden->object->SetActive(false);
  // The face and the shirt carry an overlay (face mask, shirt number) in a second material.
  model.mFace.materials.resize(2);
  model.mShirts.materials.resize(2);
  return model;
}

// What only a window needs: the skeleton and the shaped parts, and a showcase pose to hold.
void Dress(engine::World& world, CharacterStats& model, const std::shared_ptr<const engine::AnimationSet>& set,
           int pose) {
  match_build::DressPlayerFigure(world, model);
  if (!set) return;
  auto& animator = model.object().AddComponent<engine::Animator>(set);
  animator.SetInteger("id", pose);
}

// A round podium: a white top with a gold rim, a figure's width and a little more.
engine::SceneObject& Podium(engine::World& world, engine::SceneObject& parent, const char* name, glm::vec3 at) {
  engine::SceneObject& o = world.CreateObject(name, &parent);
  o.SetActive(false);
  o.transform().set_local_position({at.x, 0.0f, at.z});
  engine::SceneObject& rim = world.CreateObject("Rim", &o);
  rim.transform().set_local_position({0.0f, kPodiumHeight / 2.0f, 0.0f});
  Draw(rim, engine::Cylinder(0.78f, kPodiumHeight, 40, true), {0.86f, 0.64f, 0.12f, 1.0f});
  engine::SceneObject& top = world.CreateObject("Top", &o);
  top.transform().set_local_position({0.0f, kPodiumHeight + 0.005f, 0.0f});
  Draw(top, engine::Cylinder(0.7f, 0.01f, 40, true), {0.92f, 0.93f, 0.95f, 1.0f});
  return o;
}

// The floor and the evening light: grass under a deep blue sky that matches the panels' colours, fog drawing
// the far grass into the horizon so the floor has no edge.
void Scenery(engine::World& world, engine::SceneObject& view, engine::RenderSettings& s) {
  engine::SceneObject& floor = world.CreateObject("Grass", &view);
  Draw(floor, engine::Plane({80.0f, 80.0f}, 1, 1), {0.17f, 0.42f, 0.2f, 1.0f}, false);
  // A pitch runs away between the figures, so the grass reads as a ground and not a carpet.
  engine::SceneObject& strip = world.CreateObject("Strip", &view);
  strip.transform().set_local_position({0.0f, 0.004f, -14.0f});
  Draw(strip, engine::Plane({3.0f, 22.0f}, 1, 1), {0.66f, 0.6f, 0.42f, 1.0f}, false);

  s.light_direction = {0.35f, -1.0f, -0.55f};
  s.light_color = {1.0f, 0.96f, 0.88f, 1.0f};
  s.ambient = {0.42f, 0.45f, 0.55f, 1.0f};
  s.sky = {0.03f, 0.08f, 0.19f, 1.0f};
  s.sky_horizon = {0.16f, 0.27f, 0.45f, 1.0f};
  s.fog = {0.16f, 0.27f, 0.45f, 1.0f};
  s.fog_start = 14.0f;
  s.fog_end = 40.0f;
}

constexpr glm::vec3 kEye{0.0f, 1.95f, 6.0f};
constexpr glm::vec3 kLookAt{0.0f, 1.6f, 0.0f};

// One fixed view from the front, a little above the figures' heads, wide enough for both podiums.
void Camera(engine::World& world, engine::SceneObject& view) {
  engine::SceneObject& main = world.CreateObject("MenuCamera", &view);
  main.transform().set_position(kEye);
  main.transform().LookAt(kLookAt);
  main.AddComponent<engine::CameraBrain>().set_default_blend(engine::CameraBlend::Cut);
  engine::SceneObject& cam = world.CreateObject("StageCam", &view);
  cam.transform().set_position(kEye);
  cam.transform().LookAt(kLookAt);
  cam.AddComponent<engine::VirtualCamera>(10).set_field_of_view(40.0f);
}

}  // namespace

MenuStage& BuildMenuStage(menu_build::MenuBuild& b) {
  engine::World& world = b.world;
  MainMenuManager& m = *b.menu;
  MenuStage& stage = b.root->AddComponent<MenuStage>();
  engine::SceneObject& view = world.CreateObject("MenuStage", b.root);
  view.SetActive(false);
  stage.view = &view;
  Scenery(world, view, stage.look);
  Camera(world, view);

  TeamSelectionManager& teams = *m._teamSelection->GetComponent<TeamSelectionManager>();
  teams._captain1 = &Figure(world, view, "TeamFigure1", kSide1, kTurn);
  teams._captain2 = &Figure(world, view, "TeamFigure2", kSide2, -kTurn);
  TournamentManager& cup = *m._tournament->GetComponent<TournamentManager>();
  TournamentTeamSelection& cup_choice = *cup._teamChoice;
  cup_choice._captain = &Figure(world, view, "TournamentCaptain", kCaptain, kTurn);
  TournamentResults& result = *cup._ResultsBox->GetComponent<TournamentResults>();
  result._captain = &Figure(world, view, "ResultCaptain", kResultCaptain, 0.0f);

  if (world.GetSystem<engine::RenderSystem>().presenting()) {
    appearance::RegisterAppearancePainters();
    appearance::RegisterTeamArtPainters();
    const auto set = ShowcaseSet(b.data.assets);
    Dress(world, *teams._captain1, set, kSide1Pose);
    Dress(world, *teams._captain2, set, kSide2Pose);
    Dress(world, *cup_choice._captain, set, kCaptainPose);
    Dress(world, *result._captain, set, kResultPose);
  }

  stage.figurePanels = {
      {m._teamSelection,
       {&teams._captain1->object(), &teams._captain2->object(), &Podium(world, view, "Podium1", kSide1),
        &Podium(world, view, "Podium2", kSide2)},
       {}},
      {cup._TeamSelection, {&cup_choice._captain->object(), &Podium(world, view, "CaptainPodium", kCaptain)}, {}},
      // The knock-out fixtures stay open under the result; they are only seen through.
      {cup._ResultsBox,
       {&result._captain->object(), &Podium(world, view, "ResultPodium", kResultCaptain)},
       {cup._PlayoffMatches}},
  };
  for (engine::SceneObject* cover :
       {m._squadSelection, m._oversSelection, m._stadiumSelection, m._trainingSelection, m._challengesSelection,
        m._spinPanel, m._shopBox, cup._GroupsPanel, cup._GroupMatches}) {
    if (cover) stage.covers.push_back(cover);
  }
  stage.ground = &menu_build::BuildMenuGround(b, stage.ground_look);
  stage.backdrops = {&b.layouts.at(menu_files::kMain).Object("menuBack")};
  stage.Watch();
  return stage;
}
