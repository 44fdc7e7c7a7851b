// The match scene builder: the field, the screens and the controls, in that order, over the components of the
// match. Each stage lives in its own file (match_field.cpp, match_screens.cpp, match_controls.cpp); this one
// holds what they share and the error handling around them.
#include "game/scenes/match_scene.h"

#include <map>
#include <memory>
#include <string>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/batting/bat_controller.h"
#include "game/batting/runner_ui_manager.h"
#include "game/core/data_error.h"
#include "game/core/teams.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/ads_manager.h"
#include "game/economy/currency_manager.h"
#include "game/fielding/fielder.h"
#include "game/fielding/goal_keeper.h"
#include "game/scenes/match_build.h"
#include "game/scenes/match_captions.h"
#include "game/scenes/splash_scene.h"
#include "game/squads/character_stats.h"
#include "game/squads/show_player.h"

namespace match_build {

namespace {

// The shipped animations are the same for every match of a run: read once per folder.
std::shared_ptr<const engine::AnimationLibrary> Animations(const std::filesystem::path& dir) {
  static std::map<std::string, std::shared_ptr<const engine::AnimationLibrary>> loaded;
  const std::string key = dir.lexically_normal().string();
  if (const auto it = loaded.find(key); it != loaded.end()) return it->second;
  auto library = std::make_shared<engine::AnimationLibrary>();
  if (!library->LoadDirectory(dir)) {
    // A broken clip or set is left out with its own message; whatever the match needs and lacks is reported
    // by name when it is asked for.
    for (const engine::AnimationLoadError& e : library->errors()) engine::Log::Error(e.ToString());
  }
  loaded[key] = library;
  return library;
}

}  // namespace

std::shared_ptr<const engine::AnimationSet> Build::Set(std::string_view name) const {
  auto set = animations ? animations->FindSet(name) : nullptr;
  if (!set) {
    // The library's load errors were logged once when it was read; the message points to them.
    const bool had_errors = animations && !animations->errors().empty();
    throw DataError((data.assets / "anim").string() + ": animation set '" + std::string(name) +
                    "' is missing; the match cannot animate its characters" +
                    (had_errors ? " (see the errors above)" : ""));
  }
  return set;
}

std::filesystem::path Build::LayoutPath(std::string_view file) const { return data.assets / "ui" / "match" / file; }

const engine::UiLayout& Build::Load(std::string_view file, engine::SceneObject* parent) {
  engine::UiLayout layout = engine::UiLayout::Load(LayoutPath(file), world, parent);
  return layouts.insert_or_assign(std::string(file), std::move(layout)).first->second;
}

const engine::UiLayout& Build::Layout(std::string_view file) const {
  const auto it = layouts.find(file);
  if (it == layouts.end()) throw DataError(LayoutPath(file).string() + ": the layout was not loaded");
  return it->second;
}

engine::SceneObject& Build::Object(const std::string& name, engine::SceneObject* parent, const glm::vec3& position,
                                   float yaw_degrees, bool active) {
  engine::SceneObject& o = world.CreateObject(name, parent);
  o.transform().set_local_position(position);
  if (yaw_degrees != 0.0f) o.transform().set_local_euler_angles({0.0f, yaw_degrees, 0.0f});
  if (!active) o.SetActive(false);
  return o;
}

engine::VirtualCamera& Build::Camera(const std::string& name, engine::SceneObject* parent, const glm::vec3& position,
                                     const glm::vec3& look_at, int priority, bool active) {
  engine::SceneObject& o = Object(name, parent, {}, 0.0f, active);
  o.transform().set_position(position);
  o.transform().LookAt(look_at);
  return o.AddComponent<engine::VirtualCamera>(priority);
}

CharacterStats& Build::Figure(const std::string& name, engine::SceneObject* parent, const glm::vec3& position,
                              float yaw_degrees, std::string_view set, bool active) {
  engine::SceneObject& o = Object(name, parent, position, yaw_degrees, active);
  CharacterStats& model = o.AddComponent<CharacterStats>();
  const std::pair<ModelPart CharacterStats::*, const char*> parts[] = {
      {&CharacterStats::mBat, "mBat"},         {&CharacterStats::mBody, "mBody"},
      {&CharacterStats::mFace, "mFace"},       {&CharacterStats::mGlasses, "mGlasses"},
      {&CharacterStats::mGloves, "mGloves"},   {&CharacterStats::mGloves1, "mGloves1"},
      {&CharacterStats::mHands, "mHands"},     {&CharacterStats::mHelmet, "mHelmet"},
      {&CharacterStats::mPads, "mPads"},       {&CharacterStats::mPants, "mPants"},
      {&CharacterStats::mShirts, "mShirts"},   {&CharacterStats::mShoes, "mShoes"},
  };
  for (const auto& [part, part_name] : parts) (model.*part).object = &world.CreateObject(part_name, &o);
  // The face and the shirt carry an overlay (face mask, shirt number) in a second material.
  model.mFace.materials.resize(2);
  model.mShirts.materials.resize(2);
  o.AddComponent<engine::Animator>(Set(set));
  return model;
}

ShowPlayer& Build::ShowFigure(const std::string& name, engine::SceneObject* parent, const glm::vec3& position,
                              float yaw_degrees, bool active) {
  CharacterStats& model = Figure(name, parent, position, yaw_degrees, "showcase", active);
  ShowPlayer& figure = model.object().AddComponent<ShowPlayer>();
  figure._captain = &model;
  figure._anim = model.object().GetComponent<engine::Animator>();
  return figure;
}

std::vector<engine::SceneObject*> Rows(const engine::UiLayout& layout, std::string_view row_id,
                                       std::string_view container_id, int n, float step) {
  engine::SceneObject& container = layout.Object(container_id);
  std::vector<engine::SceneObject*> rows;
  for (int k = 0; k < n; ++k) {
    engine::SceneObject& row = layout.Instantiate(row_id, container);
    row.set_name(std::string(row_id) + std::to_string(k));
    engine::RectTransform& rect = engine::EnsureRectTransform(row);
    rect.set_anchor({0.5f, 1.0f});
    rect.set_pivot({0.5f, 1.0f});
    rect.set_anchored_position({0.0f, -step * static_cast<float>(k)});
    rows.push_back(&row);
  }
  return rows;
}

namespace {

void Assemble(engine::World& world, const GameData& data, bool with_run_services) {
  // A match entered straight from start-up (tests, the simulator) brings the run's keepers itself; they are
  // made before anything of the match, since making them flushes what the world has queued.
  if (with_run_services && (!Teams::instance || !CurrencyManager::instance)) CreateRunServices(world, data);

  Build b(world, data);
  b.animations = Animations(data.assets / "anim");
  b.field = &world.CreateObject("Match");
  b.screens = &world.CreateObject("MatchScreens");
  try {
    BuildField(b);
    BuildLook(b);
    BuildScreens(b);
    BuildCaptions(b);
    WireControls(b);
  } catch (const engine::UiLayoutError& e) {
    b.field->Destroy();
    b.screens->Destroy();
    throw DataError(e.what());
  } catch (...) {
    b.field->Destroy();
    b.screens->Destroy();
    throw;
  }
  // The run's advertising layer belongs to the first scene; a match entered without it (tests, the
  // simulator) brings its own, which stays for the run as the first one would. A later copy removes itself.
  if (with_run_services && !AdsManager::instance) world.CreateObject("AdsManager").AddComponent<AdsManager>();
}

}  // namespace

}  // namespace match_build

void BuildMatchScene(engine::World& world, const GameData& data) { match_build::Assemble(world, data, true); }

void CheckMatchScene(const GameData& data) {
  // Nothing here ever runs a frame, so no component of the scratch match wakes up or touches process state.
  engine::World scratch;
  match_build::Assemble(scratch, data, false);
}

void UseStandInDeliveries(engine::World& world) {
  for (engine::SceneObject* root : world.current_scene().roots()) {
    for (BowlingUiManager* controls : root->GetComponentsInChildren<BowlingUiManager>(true)) {
      controls->_bowler = nullptr;
      controls->_bowlerFielder = nullptr;
      // With nobody to run in, a press could never be answered: the button stays up but takes no touch.
      if (controls->_BowlBtn) controls->_BowlBtn->set_interactable(false);
    }
    for (BatController* bat : root->GetComponentsInChildren<BatController>(true)) bat->set_enabled(false);
    for (RunnerUIManager* runner : root->GetComponentsInChildren<RunnerUIManager>(true)) runner->set_enabled(false);
    for (Fielder* fielder : root->GetComponentsInChildren<Fielder>(true)) fielder->set_enabled(false);
    for (GoalKeeper* keeper : root->GetComponentsInChildren<GoalKeeper>(true)) keeper->set_enabled(false);
  }
}
