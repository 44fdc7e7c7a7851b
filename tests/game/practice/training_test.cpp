// The training nets as shipped: paused on the tutorial, then delivery after delivery with nothing scored, the
// nets giving way to the ball, home to the menu from the middle of a delivery, and the ball launcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cloth.h"
#include "engine/physics/rigid_body.h"
#include "game/autoplay/autoplay_match.h"
#include "game/core/app_controller.h"
#include "game/core/delivery_events.h"
#include "game/core/prefs_keys.h"
#include "game/delivery/ball.h"
#include "game/practice/bowling_machine.h"
#include "game/practice/practice_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scoring/score_card_manager.h"
#include "tests/game/match/store_fixture.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_game_data.h"

namespace {

template <typename T>
T* InScene(engine::World& world) {
  for (engine::SceneObject* root : world.current_scene().roots()) {
    if (T* found = root->GetComponentInChildren<T>(true)) return found;
  }
  return nullptr;
}

class Nets : public FreshInstall {
 protected:
  // A new run entering the nets: its own world (a fresh store comes with each test or `FreshInstallation`).
  void Enter(int type) {
    new_balls_.Reset();
    new_balls = 0;
    own_world_ = std::make_unique<engine::World>();
    AppController::mode = GameMode::Training;
    AppController::trainingtype = type;
    engine::World& world = *own_world_;
    RegisterGameScenes(world, ShippedGameData());
    world.LoadSceneNow(SceneNumber::Splash);
    world.LoadSceneNow(SceneNumber::Training);
    world.Step(kFrame);
    practice = InScene<PracticeManager>(world);
    ASSERT_NE(practice, nullptr);
    new_balls_ = DeliveryEvents::OnNewBall.Subscribe([this] { ++new_balls; });
  }
  engine::Log::Capture log;
  std::unique_ptr<engine::World> own_world_ = std::make_unique<engine::World>();
  PracticeManager* practice = nullptr;
  int new_balls = 0;

 private:
  engine::Subscription new_balls_;
};

TEST_F(Nets, TheTutorialWaitsPausedAndThenEveryFinishedBallStartsTheNextWithNothingScored) {
  for (const int type : {0, 1}) {
    SCOPED_TRACE(type == 0 ? "batting" : "bowling");
    FreshInstallation fresh;
    Enter(type);
    engine::World& world = *own_world_;
    engine::SceneObject* shown = type == 0 ? practice->battingTut : practice->bowlingTut;
    engine::SceneObject* other = type == 0 ? practice->bowlingTut : practice->battingTut;
    EXPECT_TRUE(shown->active_self());
    EXPECT_FALSE(other->active_self());
    EXPECT_EQ(world.time_scale(), 0.0f) << "paused on the tutorial";
    world.RunUntil([] { return false; }, 1.0f, kFrame);
    EXPECT_EQ(new_balls, 0) << "nothing is bowled before the start";

    // The player's side is played through its controls, as a person would.
    ASSERT_NE(AttachAutopilot(world, 0.7f), nullptr);
    world.FlushCreated();
    practice->StartBtn();
    EXPECT_EQ(world.time_scale(), 1.0f);
    EXPECT_FALSE(shown->active_self());
    EXPECT_EQ(new_balls, 1);
    int finished = 0;
    auto counter = PracticeManager::OnBallFinished.Subscribe([&finished](BallData&) { ++finished; });
    // Every ball ends (at the latest five seconds in) and the next one is announced at once.
    ASSERT_TRUE(world.RunUntil([&] { return finished >= 3; }, 60.0f, kFrame)) << finished << " balls finished";
    EXPECT_EQ(new_balls, finished + 1);
    EXPECT_FALSE(store().HasKey(PrefsKeys::mBallsPlayed));
    EXPECT_FALSE(store().HasKey(PrefsKeys::BeatYourBestScore));
    ScoreCardManager* scorers = InScene<ScoreCardManager>(world);
    ASSERT_NE(scorers, nullptr);
    EXPECT_EQ(scorers->_ThisOverballs, 0.0f) << "the scorers never hear of a ball in the nets";
  }
}

TEST_F(Nets, TheNetsGiveWayWhereTheBallMeetsThemAndHoldIt) {
  Enter(0);
  engine::World& world = *own_world_;
  practice->StartBtn();
  ASSERT_FALSE(practice->_cloth.empty());
  // Each released ball becomes the capsule of every net, half a second after its release.
  ASSERT_TRUE(world.RunUntil([&] { return !practice->_cloth[0]->capsule_colliders().empty(); }, 20.0f, kFrame));
  for (engine::Cloth* net : practice->_cloth) ASSERT_EQ(net->capsule_colliders().size(), 1u);
  // Driven into the back net, the ball moves its nodes aside and the net takes it, giving it back softly.
  engine::Cloth& back = *practice->_cloth.back();
  Ball* ball = Ball::_ball.get();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(world.RunUntil([&] { return back.simulated(); }, 2.0f, kFrame));
  const glm::vec3 centre = back.object().transform().position();
  const std::vector<glm::vec3> rest = back.node_positions();
  const auto most_moved = [&] {
    float most = 0.0f;
    for (std::size_t i = 0; i < rest.size(); ++i) most = std::max(most, glm::length(back.node_positions()[i] - rest[i]));
    return most;
  };
  // Out of its flight, so the test steers it.
  ball->set_enabled(false);
  ball->StopAllSequences();
  auto* body = ball->object().GetComponent<engine::RigidBody>();
  body->set_use_gravity(false);
  body->PlaceAt(centre + glm::vec3(-1.0f, 0.0f, 0.0f), ball->object().transform().rotation());
  body->set_velocity({20.0f, 0.0f, 0.0f});
  float deepest = 0.0f;
  float moved = 0.0f;
  for (int i = 0; i < 30; ++i) {
    world.Step(kFrame);
    deepest = std::max(deepest, ball->object().transform().position().x - centre.x);
    moved = std::max(moved, most_moved());
  }
  EXPECT_GT(moved, 0.05f) << "the net gives where the ball goes in";
  EXPECT_GT(deepest, 0.2f) << "the ball sinks into the mesh";
  EXPECT_LT(deepest, 1.5f) << "and never flies on through";
  EXPECT_LT(body->velocity().x, 0.0f) << "it comes back out towards the batsman";
  EXPECT_GT(body->velocity().x, -3.0f) << "softly";
}

TEST_F(Nets, HomeInTheMiddleOfADeliveryTakesTheBallAwayAndUnpausesBeforeTheMenu) {
  Enter(0);
  engine::World& world = *own_world_;
  practice->StartBtn();
  ASSERT_TRUE(world.RunUntil([] { return Ball::_ball.get() != nullptr; }, 30.0f, kFrame)) << "no ball was bowled";
  world.RunUntil([] { return false; }, 0.1f, kFrame);
  ASSERT_NE(world.Find(PracticeManager::kBallName), nullptr) << "the live ball carries the name home looks for";
  world.set_time_scale(0.0f);
  practice->Home();
  EXPECT_EQ(world.time_scale(), 1.0f);
  ASSERT_TRUE(world.RunUntil([&] { return world.current_scene().index() == SceneNumber::Menu; }, 5.0f, kFrame));
  EXPECT_EQ(world.Find(PracticeManager::kBallName), nullptr);
}

TEST(BowlingMachineAim, ASofterLaunchIsAimedHigher) {
  // f = 400 would aim at 45.45 without the cap; from 800 up every launch aims low.
  const std::pair<float, float> cases[] = {
      {0.0f, 40.0f}, {400.0f, 40.0f}, {700.0f, 31.818f}, {799.0f, 27.318f}, {800.0f, 5.0f}, {2000.0f, 5.0f}};
  for (const auto& [f, h] : cases) EXPECT_NEAR(BowlingMachine::AimHeight(f), h, 0.01f) << "f = " << f;
}

TEST_F(Nets, TheLauncherFiresAlongItsAimOnSpaceAndIgnoresASecondPressDuringALaunch) {
  Enter(0);
  engine::World& world = *own_world_;
  practice->StartBtn();
  BowlingMachine* machine = InScene<BowlingMachine>(world);
  ASSERT_NE(machine, nullptr);
  const auto balls = [&] {
    int n = 0;
    for (engine::SceneObject* root : world.current_scene().roots()) {
      for (Ball* b : root->GetComponentsInChildren<Ball>(false)) n += b->object().active_in_hierarchy() ? 1 : 0;
    }
    return n;
  };
  world.RunUntil([] { return false; }, 0.05f, kFrame);
  const int before = balls();
  engine::ScriptedInput keys;
  keys.KeyPress(engine::Key::Space);
  world.Step(kFrame);
  EXPECT_TRUE(machine->throwing);
  keys.KeyPress(engine::Key::Space);  // within the launch
  world.RunUntil([] { return false; }, 0.1f, kFrame);
  EXPECT_EQ(balls(), before + 1) << "one ball for two presses inside a launch";
  ASSERT_TRUE(world.RunUntil([&] { return !machine->throwing; }, 1.0f, kFrame));
  keys.KeyPress(engine::Key::Space);
  world.RunUntil([] { return false; }, 0.1f, kFrame);
  EXPECT_EQ(balls(), before + 2) << "the next press after the launch fires again";
}

}  // namespace
