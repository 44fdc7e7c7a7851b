#pragma once
// Small worlds for the delivery: a ball on its own over a few surfaces and volumes, or the bowler with his
// controls bowling real deliveries at a landing spot, with a stand-in keeper where a test needs one. The world
// steps 1/60 s frames, so every scripted flight and timed wait runs as it does in a match; every process-wide
// value of the delivery is put back before and after each test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/plane_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/core/app_controller.h"
#include "game/core/crowd_state.h"
#include "game/core/delivery_events.h"
#include "game/core/fielder_range.h"
#include "game/core/innings_state.h"
#include "game/core/keeper_point.h"
#include "game/core/score_events.h"
#include "game/core/second_chance.h"
#include "game/core/striker_state.h"
#include "game/delivery/ball.h"
#include "game/delivery/ball_trail.h"
#include "game/delivery/bowler.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/delivery/commit_ball.h"
#include "game/delivery/pointer.h"
#include "game/delivery/speed_meter_animation.h"
#include "game/match/process_values.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_animations.h"
#include "tests/support/test_ball.h"

namespace delivery_test {

inline constexpr float kDegrees = 3.14159265f / 180.0f;

inline std::shared_ptr<const engine::AnimationSet> BowlerSet(const std::string& name) {
  return ShippedAnimations().FindSet(name);
}

// What scoring heard of each finished ball, in order.
struct Heard {
  std::vector<BallData> finished;
  std::vector<cricketeventType> events;
  std::vector<float> distances;
  int offers = 0;  // second-chance offers
};

// A fielder as the bowling controls see one: a component with a reach.
struct StandInFielder : engine::Component, FielderRange {
  int activations = 0;
  void OnActivate() override { ++activations; }
};

class DeliveryTest : public ::testing::Test {
 protected:
  DeliveryTest() {
    ResetProcessValues();
    engine::Random::Global().Seed(7);
    subscriptions_.push_back(
        ScoreEvents::OnBallFinished.Subscribe([this](BallData& d) { heard.finished.push_back(d); }));
    subscriptions_.push_back(ScoreEvents::OnHitEvent.Subscribe([this](cricketeventType e, float distance) {
      heard.events.push_back(e);
      heard.distances.push_back(distance);
    }));
    subscriptions_.push_back(SecondChance::OnOffer.Subscribe([this] { ++heard.offers; }));
  }
  ~DeliveryTest() override {
    subscriptions_.clear();
    ResetProcessValues();
  }


  // ---- stepping ----
  void Frames(int n) { world.RunFrames(n, kFrame); }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  bool RunUntil(const std::function<bool()>& condition, float max_seconds) {
    return world.RunUntil(condition, max_seconds, kFrame);
  }
  float Now() const { return static_cast<float>(world.time().time); }

  // ---- surfaces and volumes ----
  engine::SceneObject& Object(const std::string& name, const glm::vec3& at = glm::vec3(0.0f),
                              engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = world.CreateObject(name, parent);
    if (parent) {
      o.transform().set_local_position(at);
    } else {
      o.transform().set_position(at);
    }
    return o;
  }
  engine::SceneObject& Box(const std::string& tag, const glm::vec3& centre, const glm::vec3& size, bool trigger,
                           engine::PhysicsMaterial material = {}) {
    engine::SceneObject& o = Object(tag, centre);
    o.set_tag(tag);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.set_size(size);
    box.set_trigger(trigger);
    box.set_material(material);
    return o;
  }
  engine::SceneObject& Ground(float height = 0.0f, engine::PhysicsMaterial material = {0.4f, 0.3f}) {
    engine::SceneObject& o = Object("Ground", {0.0f, height, 0.0f});
    o.set_tag("Ground");
    o.AddComponent<engine::PlaneCollider>().set_material(material);
    return o;
  }

  // ---- balls ----
  // The ball object as the scene's template holds it: tagged, with a body, a volume and a trail.
  engine::SceneObject& BallObject(const glm::vec3& at, bool active = true) {
    engine::SceneObject& o = Object("Ball", at);
    o.SetActive(active);
    AddBallParts(o);
    return o;
  }
  // A live ball, its record filled in before its first frame.
  Ball& MakeBall(const glm::vec3& at, const BallData& record = {}) {
    Ball& ball = *BallObject(at).GetComponent<Ball>();
    ball._balldata = record;
    world.FlushCreated();
    return ball;
  }
  // The ball in play that a bowler released (the template waits inactive).
  engine::SceneObject* ReleasedBall() const {
    for (engine::SceneObject* o : world.FindWithTag("Ball")) {
      if (o->active_in_hierarchy() && !o->destroy_pending()) return o;
    }
    return nullptr;
  }

  // A keeper that collects whatever reaches his volume and ends the delivery, as the real one does with a ball
  // nobody hit.
  void StandInKeeper(const glm::vec3& at, const glm::vec3& size = {1.0f, 2.0f, 3.0f}) {
    Box("Keeper", at, size, true);
    subscriptions_.push_back(KeeperPoint::OnCatchBall.Subscribe([](engine::Collider& other) {
      Ball* ball = other.object().GetComponent<Ball>();
      if (!ball) return;
      ball->_balldata.hitByKeeper = true;
      ball->_balldata.pickedUp = true;
      ball->_balldata.ballFinished = true;
      ScoreEvents::Miss();
    }));
  }

  // ---- the bowling side ----
  struct Bowling {
    BowlingUiManager* controls = nullptr;
    Bowler* bowler = nullptr;
    engine::Animator* anim = nullptr;
    engine::SceneObject* release = nullptr;
    engine::SceneObject* fake_ball = nullptr;
    engine::SceneObject* ball_template = nullptr;
    engine::SceneObject* aim = nullptr;  // the landing-spot marker
    engine::SceneObject* swing_ref = nullptr;
    engine::Image* meter = nullptr;
    engine::Button* rtw = nullptr;
    engine::Button* otw = nullptr;
    engine::Button* bowl = nullptr;
    engine::Slider* swing = nullptr;
    engine::SceneObject* swing_group = nullptr;
    engine::SceneObject* joystick = nullptr;
    engine::SceneObject* fielding_buttons = nullptr;
    engine::SceneObject* arrow = nullptr;
    engine::SceneObject* otw_mark = nullptr;
    engine::SceneObject* rtw_mark = nullptr;
    StandInFielder* fielder = nullptr;
  };

  // The bowler at the bowler's end (x -10) bowling along +x at a landing-spot patch whose local x runs 20 m
  // along the pitch (local 0 at x 8) and local z 2 m across it, with every control of the bowling panel.
  // `computer` sets the computer bowling before the controls start, as the match controller does for an
  // innings the computer bowls.
  Bowling MakeBowling(float max_force = 450.0f, bool computer = false) {
    Bowling b;
    b.otw_mark = &Object("OTW", {-12.5f, 0.0f, 0.6f});
    b.rtw_mark = &Object("RTW", {-12.5f, 0.0f, -0.6f});
    for (engine::SceneObject* mark : {b.otw_mark, b.rtw_mark}) mark->transform().set_euler_angles({0, 90, 0});

    engine::SceneObject& figure = Object("Bowler", b.otw_mark->transform().position());
    b.anim = &figure.AddComponent<engine::Animator>(BowlerSet("bowler_fast"));
    b.bowler = &figure.AddComponent<Bowler>();
    b.bowler->_anim = b.anim;
    b.bowler->_fast = BowlerSet("bowler_fast");
    b.bowler->_spin = BowlerSet("bowler_spin");
    b.bowler->maxF = max_force;
    figure.AddComponent<CommitBall>()._bowler = b.bowler;
    b.fielder = &figure.AddComponent<StandInFielder>();
    b.fielder->set_enabled(false);
    b.release = &Object("ReleasePoint", {-10.0f, 2.2f, 0.3f});
    b.bowler->_ref = b.release;
    b.fake_ball = &Object("FakeBall", {0, 1.5f, 0}, &figure);
    b.bowler->_fakeBall = b.fake_ball;
    b.ball_template = &BallObject({0, -50, 0}, false);
    b.bowler->_Ball = b.ball_template;

    engine::SceneObject& patch = Object("AimPatch", {8.0f, 0.0f, 0.0f});
    patch.transform().set_local_scale({20.0f, 1.0f, 2.0f});
    b.aim = &Object("Aim", {-0.2f, 0.0f, 0.0f}, &patch);
    b.aim->AddComponent<Pointer>();
    b.arrow = &Object("Arrow", {}, b.aim);
    b.swing_ref = &Object("SwingRef", {22.0f, 1.0f, 0.0f});

    engine::SceneObject& panel = Object("BowlingUI");
    b.controls = &panel.AddComponent<BowlingUiManager>();
    BowlingUiManager& c = *b.controls;
    c._swingRef = b.swing_ref;
    c._bowlingAim = b.aim;
    c._bowler = b.bowler;
    c._bowlerFielder = b.fielder;
    engine::SceneObject& meter = Object("SpeedBar", {}, &panel);
    b.meter = &meter.AddComponent<engine::Image>();
    meter.AddComponent<SpeedMeterAnimation>().set_enabled(false);
    c._speedBar = b.meter;
    b.rtw = &Object("RTWBtn", {}, &panel).AddComponent<engine::Button>();
    b.otw = &Object("OTWBtn", {}, &panel).AddComponent<engine::Button>();
    b.bowl = &Object("BowlBtn", {}, &panel).AddComponent<engine::Button>();
    c._RTWtoggleBtn = b.rtw;
    c._OTWtoggleBtn = b.otw;
    c._BowlBtn = b.bowl;
    b.joystick = &Object("Joystick", {}, &panel);
    c._bowlJoystick = b.joystick;
    b.swing_group = &Object("SwingGroup", {}, &panel);
    c.SwingBallBtn = b.swing_group;
    b.swing = &Object("SwingSlider", {}, b.swing_group).AddComponent<engine::Slider>();
    b.swing->SetRange(0.0f, 2.0f);
    BowlingUiManager* controls = b.controls;
    b.swing->AddChangeHandler([controls](float v) { controls->swingvalue = v; });
    c._swingSS = b.swing;
    b.fielding_buttons = &Object("FieldingBtns", {}, &panel);
    c._fieldingBtns = b.fielding_buttons;
    c.bowlingArrow = b.arrow;
    c._OTW = b.otw_mark;
    c._RTW = b.rtw_mark;
    c._fielderAnim = BowlerSet("fielder");
    b.rtw->AddClickHandler([controls] { controls->ToggleSide(); });
    b.otw->AddClickHandler([controls] { controls->ToggleSide(); });
    b.bowl->AddClickHandler([controls] { controls->BowlBtn(); });
    c.BowlingAi = computer;
    world.FlushCreated();
    return b;
  }

  // Presses Bowl with the meter reading `fill` and waits for the release; the ball in play, or null.
  engine::SceneObject* BowlAndRelease(Bowling& b, float fill) {
    b.meter->set_fill_amount(fill);
    b.controls->DoBall();
    if (!RunUntil([&] { return ReleasedBall() != nullptr; }, 5.0f)) return nullptr;
    return ReleasedBall();
  }

  engine::Log::Capture log;
  engine::World world;
  Heard heard;

 private:
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace delivery_test
