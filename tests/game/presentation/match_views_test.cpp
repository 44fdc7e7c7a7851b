// The match's own views: the ball camera that follows a hit ball and the resting view otherwise, and the
// objects that keep turning towards the camera.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "game/core/ball_data.h"
#include "game/presentation/camera_manager.h"
#include "game/presentation/lookat_camera.h"
#include "tests/support/presentation_fixture.h"

namespace {

// The main camera cutting between a resting view, the ball camera and a show camera above both, the stumps and
// a ball the test bowls, hits, finishes and removes.
class CameraManagerTest : public PresentationTest {
 protected:
  CameraManagerTest() {
    brain = &world.CreateObject("MainCamera").AddComponent<engine::CameraBrain>();
    brain->set_default_blend(engine::CameraBlend::Cut);
    resting = &world.CreateObject("Resting").AddComponent<engine::VirtualCamera>(10);
    ball_cam = &world.CreateObject("BallCam").AddComponent<engine::VirtualCamera>(15);
    ball_cam->set_follow_offset({12.0f, 7.0f, 0.0f});
    show = &world.CreateObject("ShowCam").AddComponent<engine::VirtualCamera>(20);
    show->object().SetActive(false);
    stumps = &world.CreateObject("Stumps");
    stumps->transform().set_position({10.06f, 0.0f, 0.0f});
    manager = &world.CreateObject("CameraManager").AddComponent<CameraManager>();
    manager->vcam = ball_cam;
    manager->bcam = resting;
    manager->_wicket = &stumps->transform();
    manager->currentBall = [this] {
      return ball ? CameraManager::BallView{&ball->transform(), &record} : CameraManager::BallView{};
    };
    world.Step(kFrame);
  }

  void Bowl() {
    record = BallData{};
    ball = &world.CreateObject("Ball");
    ball->transform().set_position({-8.0f, 2.0f, 0.0f});
  }
  void Remove() {
    ball->Destroy();
    ball = nullptr;
  }
  // A few frames, the ball moving on towards (x, z).
  void Frames(int n, glm::vec3 step = glm::vec3(0.0f)) {
    for (int i = 0; i < n; ++i) {
      if (ball) ball->transform().set_position(ball->transform().position() + step);
      world.Step(kFrame);
    }
  }

  engine::CameraBrain* brain = nullptr;
  engine::VirtualCamera* resting = nullptr;
  engine::VirtualCamera* ball_cam = nullptr;
  engine::VirtualCamera* show = nullptr;
  engine::SceneObject* stumps = nullptr;
  engine::SceneObject* ball = nullptr;
  BallData record;
  CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, AHitBallIsFollowedUntilItIsFinishedThenTheRestingViewReturns) {
  EXPECT_EQ(brain->active_camera(), resting) << "no ball yet";
  EXPECT_EQ(manager->_followRef, &stumps->transform());

  Bowl();
  Frames(30, {0.5f, 0.0f, 0.0f});
  EXPECT_EQ(brain->active_camera(), resting) << "a ball in flight that nobody hit";
  record.hitByPitch = record.hitByPlayer = true;
  Frames(5);
  EXPECT_EQ(brain->active_camera(), resting) << "a ball off the pad is not followed";

  record.hitbyBat = true;
  Frames(1);
  EXPECT_EQ(brain->active_camera(), ball_cam);
  EXPECT_EQ(manager->_followRef, &ball->transform());
  EXPECT_EQ(ball_cam->look_at(), &ball->transform());
  // It keeps up with the ball as it runs away into the field.
  Frames(60, {-0.6f, 0.0f, 0.3f});
  const glm::vec3 wanted = ball->transform().position() + glm::vec3(12.0f, 7.0f, 0.0f);
  EXPECT_LT(glm::distance(brain->object().transform().position(), wanted), 1e-3f);

  record.ballFinished = true;
  Frames(1);
  EXPECT_EQ(brain->active_camera(), resting) << "a finished ball, still waiting for its removal";
  Remove();
  Frames(2);
  EXPECT_EQ(brain->active_camera(), resting);
  EXPECT_EQ(manager->_followRef, &stumps->transform());
}

TEST_F(CameraManagerTest, ABallRemovedBeforeItIsFinishedHandsBackToTheRestingView) {
  Bowl();
  record.hitbyBat = true;
  Frames(3);
  ASSERT_EQ(brain->active_camera(), ball_cam);
  Remove();  // a time-out, or a scene change
  Frames(1);
  EXPECT_EQ(brain->active_camera(), resting);
  // The next delivery starts from the resting view and is followed once hit.
  Bowl();
  Frames(3);
  EXPECT_EQ(brain->active_camera(), resting);
  record.hitbyBat = true;
  Frames(1);
  EXPECT_EQ(brain->active_camera(), ball_cam);
  EXPECT_EQ(ball_cam->follow(), &ball->transform());
}

TEST_F(CameraManagerTest, AShowCameraOutranksBothViewsWhileItIsLive) {
  Bowl();
  record.hitbyBat = true;
  show->object().SetActive(true);  // a celebration cuts in while the ball is still live
  Frames(2);
  EXPECT_EQ(brain->active_camera(), show);
  show->object().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->active_camera(), ball_cam);
  record.ballFinished = true;
  show->object().SetActive(true);
  Frames(1);
  show->object().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->active_camera(), resting);
}

// An object facing +z at the origin and a camera off to its side, up high.
class LookatCameraTest : public PresentationTest {
 protected:
  LookatCameraTest() {
    camera = &world.CreateObject("MainCamera");
    camera->transform().set_position({10.0f, 6.0f, 0.0f});
    camera->AddComponent<engine::CameraBrain>();
    turner = &world.CreateObject("Board").AddComponent<LookatCamera>();
  }
  // Degrees between the object's forward and the way to the camera, on the level.
  float OffBy() const {
    const glm::vec3 f = turner->object().transform().forward();
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(f), glm::vec3(1, 0, 0)), -1.0f, 1.0f)));
  }

  engine::SceneObject* camera = nullptr;
  LookatCamera* turner = nullptr;
};

TEST_F(LookatCameraTest, ItFindsTheMainCameraAndTurnsLevelTowardsIt) {
  world.Step(kFrame);
  EXPECT_EQ(turner->target, &camera->transform());
  world.RunFrames(120);
  EXPECT_LT(OffBy(), 0.5f);
  EXPECT_NEAR(turner->object().transform().forward().y, 0.0f, 1e-5f) << "it never tips up towards the height";
}

TEST_F(LookatCameraTest, EachTurnCoversItsShareOfTheWayAndNoMore) {
  // From facing +z, a quarter turn away: a step covers step time x lookspeed of it, clamped to the whole turn.
  const struct {
    float dt, lookspeed, share;
  } cases[] = {{0.02f, 10.0f, 0.2f}, {0.02f, 5.0f, 0.1f}, {0.02f, 100.0f, 1.0f}, {0.5f, 10.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " lookspeed " << c.lookspeed);
    turner->object().transform().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    turner->target = &camera->transform();
    turner->lookspeed = c.lookspeed;
    turner->Turn(c.dt);
    EXPECT_NEAR(OffBy(), 90.0f * (1.0f - c.share), 0.05f);
  }
}

TEST_F(LookatCameraTest, ACameraStraightAboveLeavesItAsItIs) {
  camera->transform().set_position({0.0f, 30.0f, 0.0f});
  turner->target = &camera->transform();
  turner->Turn(0.02f);
  const glm::vec3 f = turner->object().transform().forward();
  EXPECT_NEAR(f.z, 1.0f, 1e-6f);
  EXPECT_FALSE(std::isnan(f.x));
}

}  // namespace
