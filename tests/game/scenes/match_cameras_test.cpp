// The match scene's own views as it builds and plays them: the resting broadcast view and the ball camera below
// every show camera, and on real deliveries the ball camera on exactly while a hit ball is in play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/view_matrix.h"
#include "engine/camera/virtual_camera.h"
#include "game/batting/bat_controller.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/batting_ui_manager.h"
#include "game/delivery/ball.h"
#include "game/presentation/camera_manager.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "scene_fixture.h"

namespace {

class MatchCameras : public SceneTest {
 protected:
  std::vector<engine::VirtualCamera*> Cameras() const {
    std::vector<engine::VirtualCamera*> all;
    for (engine::SceneObject* root : world_->current_scene().roots()) {
      for (engine::VirtualCamera* c : root->GetComponentsInChildren<engine::VirtualCamera>(true)) all.push_back(c);
    }
    return all;
  }
  static bool HitBallInPlay() {
    const Ball* ball = Ball::Current();
    return ball && ball->_balldata.hitbyBat && !ball->_balldata.ballFinished;
  }
  // What a person presses before the first over: the intro's skips and the batting card's close.
  void ToPlay() {
    Press(match()._introSkipBtn);
    Press(match().TeamShowSkipBtn);
    for (BattingScorecard* card : {match()._battingScoreCard1, match()._battingScoreCard2}) {
      if (card->showing) Press(ButtonNamed("CloseBtn", card->_panel));
    }
  }
};

TEST_F(MatchCameras, TheBallCameraRanksAboveTheRestingViewAndBelowEveryShow) {
  LoadMatch();
  const CameraManager* views = Find<CameraManager>();
  ASSERT_NE(views, nullptr);
  ASSERT_NE(views->vcam, nullptr);
  ASSERT_NE(views->bcam, nullptr);
  EXPECT_EQ(views->bcam->object().name(), "BroadcastCam");
  ASSERT_NE(views->_wicket, nullptr);
  EXPECT_EQ(views->_wicket->object().name(), "StumpsStriker");
  ASSERT_NE(views->bcamBatting, nullptr);
  EXPECT_EQ(views->bcamBatting->object().name(), "BattingCam");
  EXPECT_EQ(views->bcamBatting->priority(), views->bcam->priority()) << "the two resting views, one live at a time";
  EXPECT_GT(views->vcam->priority(), views->bcam->priority());
  // A show camera either outranks the ball camera or waits below the resting views until its show raises it.
  for (const engine::VirtualCamera* c : Cameras()) {
    if (c == views->vcam || c == views->bcam || c == views->bcamBatting) continue;
    SCOPED_TRACE(c->object().name());
    EXPECT_TRUE(c->priority() > views->vcam->priority() || c->priority() < views->bcam->priority())
        << "priority " << c->priority();
  }
}

// The picture the right way round, as broadcasts show it: through both resting views, from the bowler's end, a
// right-handed striker's off side is on the left of the screen and his leg side on the right, so a swipe to the
// left (a cover drive) sends the ball to where the player sees the left, and a swipe to the right to square leg.
TEST_F(MatchCameras, ARightHandersOffSideIsOnTheLeftOfTheRestingViewsWhereASwipeLeftSendsTheBall) {
  LoadMatch();
  const CameraManager* views = Find<CameraManager>();
  ASSERT_NE(views, nullptr);
  const BatsmanController* striker = nullptr;
  for (engine::SceneObject* root : world_->current_scene().roots()) {
    for (const BatsmanController* b : root->GetComponentsInChildren<BatsmanController>(true)) {
      if (b->object().name() == "Batsman1") striker = b;
    }
  }
  ASSERT_TRUE(striker && striker->_bat);
  const std::vector<engine::SceneObject*>& markers = striker->_bat->_Shots;
  // A metre from the striker towards the marker a shot aims at: where the shot is seen to go as it leaves the bat.
  const glm::vec3 at_bat = striker->transform().position();
  const auto marker = [&](BatController::Shots shot) {
    const glm::vec3 aim = markers.at(static_cast<std::size_t>(BatController::MarkerIndex(shot)))->transform().position();
    return at_bat + glm::normalize(glm::vec3(aim.x - at_bat.x, 0.0f, aim.z - at_bat.z));
  };
  ASSERT_EQ(BattingUiManager::SwipeDirection(1.0f), BatController::Cover) << "a swipe to the left";
  ASSERT_EQ(BattingUiManager::SwipeDirection(0.0f), BatController::SquareLeg) << "a swipe to the right";
  EXPECT_GT(marker(BatController::Cover).z - at_bat.z, 0.5f) << "a right-hander's off side is +z";
  for (const engine::VirtualCamera* view : {views->bcam, views->bcamBatting}) {
    SCOPED_TRACE(view->object().name());
    const auto across_screen = [&](glm::vec3 p) {
      const glm::vec4 v = engine::ViewMatrixOf(view->transform()) * glm::vec4(p, 1.0f);
      return v.x / -v.z;  // right of the middle is positive
    };
    EXPECT_LT(across_screen(marker(BatController::Cover)), 0.0f);
    EXPECT_GT(across_screen(marker(BatController::SquareLeg)), 0.0f);
  }
}

// The resting view follows the side the player plays: the batting view, close on the striker, while he bats;
// the bowling view over the bowler's head while he bowls.
TEST_F(MatchCameras, TheRestingViewIsTheBattingViewWhileThePlayerBatsAndTheBowlingViewOtherwise) {
  AppController::mode = GameMode::QuickPlay;
  AppController::overs = 20;
  LoadMatch();
  MatchManager& m = match();
  auto* batting = Find<BattingUiManager>();
  const CameraManager* views = Find<CameraManager>();
  ASSERT_NE(views, nullptr);
  const engine::CameraBrain* brain = Find<engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  m.ChooseBatting();
  const auto resting = [&](const engine::VirtualCamera* wanted) {
    return RunUntil(
        [&] {
          ToPlay();
          return brain->active_camera() == wanted;
        },
        60.0f);
  };
  ASSERT_FALSE(batting->BattingAi) << "the player bats first";
  EXPECT_TRUE(resting(views->bcamBatting));
  EXPECT_FALSE(views->bcam->enabled());
  batting->BattingAi = true;  // as the match controller sets it for an innings the computer bats
  EXPECT_TRUE(resting(views->bcam));
  EXPECT_FALSE(views->bcamBatting->enabled());
}

// The computer on both sides (the player's controls handed to it) for six deliveries: whenever no show camera is live,
// the main camera shows the ball camera while a hit ball is in play and the broadcast view otherwise (a frame's grace
// either way, for a ball hit or finished after the cameras were decided).
TEST_F(MatchCameras, AHitBallIsFollowedUntilItIsFinishedOnRealDeliveries) {
  AppController::mode = GameMode::QuickPlay;
  AppController::overs = 20;
  LoadMatch();
  MatchManager& m = match();
  auto* batting = Find<BattingUiManager>();
  auto* bowling = Find<BowlingUiManager>();
  const CameraManager* views = Find<CameraManager>();
  ASSERT_NE(views, nullptr);
  const engine::CameraBrain* brain = views->vcam ? Find<engine::CameraBrain>() : nullptr;
  ASSERT_NE(brain, nullptr);
  m.ChooseBatting();  // the computer bowls, so nobody has to pick a bowler

  int hits = 0, followed = 0, balls = 0, wrong = 0;
  bool was_hit = false;
  const Ball* last = nullptr;
  RunUntil(
      [&] {
        batting->BattingAi = true;
        bowling->BowlingAi = true;
        ToPlay();
        const bool hit = HitBallInPlay();
        const Ball* ball = Ball::Current();
        if (ball && ball != last) ++balls;
        if (hit && !was_hit) ++hits;
        last = ball;
        const engine::VirtualCamera* shown = brain->active_camera();
        const bool show_live = shown && shown != views->vcam && shown != views->bcam;
        if (!show_live) {
          if (shown == views->vcam && hit) ++followed;
          const bool ball_view_fits = hit || was_hit;
          const bool rest_fits = !hit || !was_hit;
          if ((shown == views->vcam && !ball_view_fits) || (shown == views->bcam && !rest_fits)) {
            ADD_FAILURE() << "ball " << balls << ": " << shown->object().name() << " shown, hit ball in play " << hit;
            ++wrong;
          }
        }
        was_hit = hit;
        return balls > 6 || wrong > 3 || MatchManager::InningCompleted;
      },
      10 * 30.0f);
  EXPECT_GE(balls, 6);
  EXPECT_GE(hits, 3) << "too few hits over " << balls << " balls to judge";
  EXPECT_GT(followed, 0);
}

}  // namespace
