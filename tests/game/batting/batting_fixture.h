#pragma once
// The smallest crease the batting side plays at: two batsmen with their stance and run points in two lanes,
// the striker's bat with the nine direction markers, the batting controls and the Run button, the bowling
// side's choice of over or round the wicket, and a ball to play. The world steps 1/60 s frames, as headless
// play does; every test starts from the process-wide values of a fresh run and a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "game/batting/bat_controller.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/batting_ui_manager.h"
#include "game/batting/hit_distance.h"
#include "game/batting/lbw_check.h"
#include "game/batting/runner_ui_manager.h"
#include "game/core/app_controller.h"
#include "game/core/batting_rates.h"
#include "game/core/delivery_events.h"
#include "game/delivery/ball.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/match/process_values.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_animations.h"
#include "tests/support/test_ball.h"

namespace batting_test {

// Where things stand: the striker's end at +x, the bowler's at -x, lanes L at -z and R at +z.
constexpr glm::vec3 kStrikerMark{9.0f, 0.0f, 0.0f};
constexpr glm::vec3 kStrikerL{9.5f, 0.0f, -0.8f};
constexpr glm::vec3 kStrikerR{9.5f, 0.0f, 0.8f};
constexpr glm::vec3 kNonStrikerL{-9.5f, 0.0f, -1.2f};
constexpr glm::vec3 kNonStrikerR{-9.5f, 0.0f, 1.2f};

// The nine markers in ring order, on a circle round the striker, each in a direction of its own.
inline glm::vec3 MarkerPosition(int i) {
  // square leg, mid-wicket, long-on, straight, long-off, cover, third man, behind, fine leg
  static constexpr float kDegrees[9] = {-90.0f, -130.0f, -160.0f, 180.0f, 160.0f, 130.0f, 45.0f, 0.0f, -45.0f};
  const float a = glm::radians(kDegrees[i]);
  return kStrikerMark + 60.0f * glm::vec3(std::cos(a), 0.0f, std::sin(a));
}

class BattingWorld : public ::testing::Test {
 protected:
  BattingWorld() {
    ResetProcess();
    engine::Input::SetScreenSize(1920, 1080);
    markers_root_ = &world.CreateObject("Markers");
    striker_mark = Point("StrikerPosition", kStrikerMark);
    striker_l = Point("StrikerL", kStrikerL);
    striker_r = Point("StrikerR", kStrikerR);
    non_striker_l = Point("NonStrikerL", kNonStrikerL);
    non_striker_r = Point("NonStrikerR", kNonStrikerR);
    // The bowling side only needs to say which side of the wicket it bowls from: its object stays inactive,
    // so none of its own behaviour runs here.
    engine::SceneObject& controls_object = world.CreateObject("BowlingControls");
    controls_object.SetActive(false);
    controls = &controls_object.AddComponent<BowlingUiManager>();
    BowlingUiManager::_bowlingUiManager = controls;
  }
  ~BattingWorld() override { ResetProcess(); }

  // The shipped clips and sets, read once for the whole run.
  static std::shared_ptr<const engine::AnimationSet> Set(const std::string& name) {
    return ShippedAnimations().FindSet(name);
  }

  static void ResetProcess() {
    ResetProcessValues();
    engine::Random::Global().Seed(7);
  }

  engine::Transform* Point(const std::string& name, const glm::vec3& at) {
    engine::SceneObject& o = world.CreateObject(name, markers_root_);
    o.transform().set_position(at);
    return &o.transform();
  }

  // A batsman with a model object under him carrying his animation driver.
  BatsmanController& Batsman(const std::string& name, BatsmanController::BatsmanSide side) {
    engine::SceneObject& o = world.CreateObject(name);
    engine::SceneObject& model = world.CreateObject(name + " model", &o);
    BatsmanController& b = o.AddComponent<BatsmanController>();
    b._anim = &model.AddComponent<engine::Animator>();
    b._strikerPosition = striker_mark;
    b._strikerL = striker_l;
    b._strikerR = striker_r;
    b._nonStrikerL = non_striker_l;
    b._nonStrikerR = non_striker_r;
    b._myside = b._runningSide = side;
    return b;
  }

  // The striker's bat: a trigger volume tagged "Bat" with the nine markers and an aiming point on it.
  BatController& Bat(BatsmanController& batsman, const glm::vec3& at = kStrikerMark + glm::vec3(0, 1, 0)) {
    engine::SceneObject& o = world.CreateObject("Bat");
    o.set_tag("Bat");
    o.transform().set_position(at);
    o.AddComponent<engine::BoxCollider>().set_size({0.4f, 1.0f, 0.4f});
    o.GetComponent<engine::BoxCollider>()->set_trigger(true);
    BatController& bat = o.AddComponent<BatController>();
    for (int i = 0; i < 9; ++i) {
      engine::SceneObject& m = world.CreateObject("Marker" + std::to_string(i), markers_root_);
      m.transform().set_position(MarkerPosition(i));
      bat._Shots.push_back(&m);
    }
    engine::SceneObject& reference = world.CreateObject("BatReference", &o);
    bat._Reference = &reference.transform();
    batsman._bat = &bat;
    return bat;
  }

  // A ball as the bowler releases it, here or wherever a test puts it, shown at `speed` km/h.
  Ball& MakeBall(const glm::vec3& at = {0, 1, 0}, float speed = 100.0f, float mass = 1.0f) {
    engine::SceneObject& o = world.CreateObject("Ball");
    o.transform().set_position(at);
    Ball& ball = AddBallParts(o, {.mass = mass, .gravity = false, .trail = false});
    ball._balldata._ballvelocity = speed;
    world.FlushCreated();
    return ball;
  }

  BattingUiManager& Controls(bool computer_bats) {
    engine::SceneObject& o = world.CreateObject("BattingUI");
    BattingUiManager& ui = o.AddComponent<BattingUiManager>();
    ui.BattingAi = computer_bats;
    runner = &o.AddComponent<RunnerUIManager>();
    return ui;
  }


  void Frames(int n) { world.RunFrames(n, kFrame); }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // Frames until the condition holds; how many it took, or -1 if it never did within max_frames.
  template <typename F>
  int FramesUntil(F&& condition, int max_frames = 1200) {
    for (int i = 1; i <= max_frames; ++i) {
      world.Step(kFrame);
      if (condition()) return i;
    }
    return -1;
  }

  engine::World world;
  BowlingUiManager* controls = nullptr;
  RunnerUIManager* runner = nullptr;
  engine::Transform* striker_mark = nullptr;
  engine::Transform* striker_l = nullptr;
  engine::Transform* striker_r = nullptr;
  engine::Transform* non_striker_l = nullptr;
  engine::Transform* non_striker_r = nullptr;

 private:
  engine::SceneObject* markers_root_ = nullptr;
};

}  // namespace batting_test
