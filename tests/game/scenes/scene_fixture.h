#pragma once
// The game's scenes as the game registers them, in a fresh world with a fresh store, and the process-wide
// values the match touches put back to their start around every test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/batting_ui_manager.h"
#include "game/core/app_controller.h"
#include "game/delivery/bowler.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/ads_manager.h"
#include "game/match/match_manager.h"
#include "game/match/toss_manager.h"
#include "game/presentation/win_team_show.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/match_scene.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/score_card_manager.h"
#include "game/match/process_values.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_game_data.h"

// Pointers a builder must wire, by the name of the field they fill: every one set, or the test names the gap.
using Refs = std::vector<std::pair<const char*, const void*>>;

inline void ExpectAllSet(const Refs& refs, const std::string& owner) {
  for (const auto& [name, pointer] : refs) EXPECT_NE(pointer, nullptr) << owner << "::" << name << " is not set";
}


class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    std::string pattern = ::testing::TempDir() + "velmora-scenes-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
    engine::KeyValueStore::ResetInstance(dir_ / "progress.db");
    ResetProcessValues();
    engine::Random::Global().Seed(5);
  }
  ~SceneTest() override {
    world_.reset();  // the scene goes before the store and the process values are reset
    ResetProcessValues();
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }


  // A new world with the game's scenes, the splash run (the run's keepers) and then the match scene loaded.
  engine::World& LoadMatch() {
    world_.reset();  // worlds go in the reverse order of their making: the newest is the current one
    world_ = std::make_unique<engine::World>();
    RegisterGameScenes(*world_, ShippedGameData());
    world_->LoadSceneNow(0);
    world_->LoadSceneNow(SceneNumber::Match);
    world_->Step(kFrame);  // the controller's set-up runs before its first frame
    match_ = Find<MatchManager>();
    return *world_;
  }

  engine::World& world() { return *world_; }
  MatchManager& match() { return *match_; }

  template <typename T>
  T* Find() const {
    for (engine::SceneObject* root : world_->current_scene().roots()) {
      if (T* t = root->GetComponentInChildren<T>(true)) return t;
    }
    for (engine::SceneObject* root : world_->persistent_scene().roots()) {
      if (T* t = root->GetComponentInChildren<T>(true)) return t;
    }
    return nullptr;
  }
  // A button named `name` under `panel` (or anywhere in the scene).
  engine::Button* ButtonNamed(const std::string& name, engine::SceneObject* panel = nullptr) const {
    if (panel) {
      for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>(true)) {
        if (b->object().name() == name) return b;
      }
      return nullptr;
    }
    for (engine::SceneObject* root : world_->current_scene().roots()) {
      if (engine::Button* b = ButtonNamed(name, root)) return b;
    }
    return nullptr;
  }

  static bool Shown(const engine::SceneObject* o) { return o && o->active_in_hierarchy(); }
  static bool Shown(const engine::Component* c) { return c && c->object().active_in_hierarchy(); }
  // As a person would: only what is on screen and live can be pressed.
  static bool Press(engine::Button* b) { return b && b->object().active_in_hierarchy() && b->Click(); }
  static float Alpha(engine::SceneObject* panel) {
    auto* group = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha() : 1.0f;
  }

  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    return world_->RunUntil(condition, seconds, kFrame);
  }
  void Run(float seconds) { world_->RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  // From the start control through the intro (skipping both parts) to the first batting card.
  bool PlayIntro() {
    return RunUntil(
        [this] {
          Press(match_->_introSkipBtn);
          Press(match_->TeamShowSkipBtn);
          return match_->_battingScoreCard1->showing;
        },
        60.0f);
  }

  engine::Log::Capture log_;
  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
  MatchManager* match_ = nullptr;
};

// The match as a window would draw it (`drawn`) or as headless runs build it, with every component of a kind
// found under the scene's roots.
class DrawnMatchTest : public SceneTest {
 protected:
  engine::World& LoadDrawnMatch(bool drawn) {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->GetSystem<engine::RenderSystem>().set_presenting(drawn);
    RegisterGameScenes(*world_, ShippedGameData());
    world_->LoadSceneNow(0);
    world_->LoadSceneNow(SceneNumber::Match);
    world_->Step(kFrame);
    match_ = Find<MatchManager>();
    return *world_;
  }
  template <typename T>
  std::vector<T*> All() const {
    std::vector<T*> all;
    for (engine::SceneObject* root : world_->current_scene().roots()) {
      for (T* t : root->GetComponentsInChildren<T>(true)) all.push_back(t);
    }
    return all;
  }
};
