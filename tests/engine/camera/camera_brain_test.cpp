/*
 * Steps a small world and checks how a CameraBrain picks among live virtual cameras and carries
 * the main camera's transform to the winner, by a cut or a timed blend. Tests change priorities,
 * activity or targets between steps, then read the brain's choice and the resulting position,
 * because a change shows in the view once a frame has run. Blend checks count frames instead of
 * seconds: 30 frames are half of a 1 s blend. Some tests use the fixture's shared world, while
 * those that loop over settings build a fresh one per case.
 */
#include "engine/camera/camera_brain.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/world.h"
#include "tests/support/frame_times.h"

namespace {

using engine::CameraBlend;
using engine::CameraBrain;
using engine::SceneObject;
using engine::VirtualCamera;
using engine::World;

// The main camera and three virtual cameras standing at x = 0, 10 and 20, all live after the first frame.
class CameraTest : public ::testing::Test {
 protected:
  // No frame runs here, so a test can still set priorities and blend style before the brain makes
  // its first choice.
  void SetUp() override {
    main_ = &world_.CreateObject("main camera");
    brain_ = &main_->AddComponent<CameraBrain>();
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = world_.CreateObject("vcam " + std::to_string(i));
      o.transform().set_position({10.0f * static_cast<float>(i), 2, 0});
      cams_[i] = &o.AddComponent<VirtualCamera>(10);
    }
  }
  glm::vec3 view() const { return main_->transform().position(); }

  // Owns every object here; the pointers below merely borrow, so one must not be used after its
  // object is destroyed and the step has ended.
  World world_;
  SceneObject* main_ = nullptr;
  CameraBrain* brain_ = nullptr;
  VirtualCamera* cams_[3] = {};
};

TEST_F(CameraTest, TheHighestLiveCameraWinsAndLosingItHandsOver) {
  brain_->set_default_blend(CameraBlend::Cut);
  cams_[1]->set_priority(20);
  world_.Step(kFrame);
  EXPECT_EQ(brain_->active_camera(), cams_[1]);
  EXPECT_EQ(view(), glm::vec3(10, 2, 0)) << "the first camera is cut to";

  cams_[2]->set_priority(30);
  world_.Step(kFrame);
  EXPECT_EQ(brain_->active_camera(), cams_[2]);

  cams_[2]->set_enabled(false);
  world_.Step(kFrame);
  EXPECT_EQ(brain_->active_camera(), cams_[1]) << "a disabled camera is not live";

  cams_[1]->object().SetActive(false);
  world_.Step(kFrame);
  EXPECT_EQ(brain_->active_camera(), cams_[0]) << "nor is one on an inactive object";

  // Lowered from 30 to tie with camera 0, otherwise priority alone would decide. Camera 1 still
  // has 20 but stays out because its object is inactive.
  cams_[2]->set_priority(10);
  cams_[2]->set_enabled(true);
  world_.Step(kFrame);
  EXPECT_EQ(brain_->active_camera(), cams_[2]) << "equal priority: the latest to go live wins";

  cams_[0]->object().Destroy();
  cams_[2]->object().Destroy();
  world_.Step(kFrame);
  // Destroyed objects last until the end of the step, so this second frame is the first one with
  // no live camera.
  world_.Step(kFrame);
  EXPECT_EQ(brain_->active_camera(), nullptr);
  EXPECT_EQ(view(), glm::vec3(20, 2, 0)) << "with nothing live the view stays put";
}

TEST_F(CameraTest, BlendStylesShapeTheWayToTheNewCamera) {
  struct Case {
    CameraBlend style;
    float halfway_x;  // from camera 0 at x 0 to camera 1 at x 10 over 1 s
  };
  // At half time EaseIn is already past the middle and EaseOut is still short of it, each by 1.25.
  for (const Case c : {Case{CameraBlend::Cut, 10.0f}, Case{CameraBlend::Linear, 5.0f},
                       Case{CameraBlend::EaseInOut, 5.0f}, Case{CameraBlend::EaseIn, 6.25f},
                       Case{CameraBlend::EaseOut, 3.75f}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    World world;
    SceneObject& main = world.CreateObject("main");
    CameraBrain& brain = main.AddComponent<CameraBrain>();
    brain.set_default_blend(c.style);
    brain.set_blend_duration(1.0f);
    SceneObject& a = world.CreateObject("a");
    a.AddComponent<VirtualCamera>(10);
    SceneObject& b = world.CreateObject("b");
    b.transform().set_position({10, 0, 0});
    VirtualCamera& cam_b = b.AddComponent<VirtualCamera>(5);
    world.Step(kFrame);
    EXPECT_EQ(main.transform().position().x, 0.0f);

    cam_b.set_priority(50);
    world.Step(kFrame);  // the switch
    EXPECT_EQ(brain.is_blending(), c.style != CameraBlend::Cut);
    // The switch frame must add no blend time: one extra frame would put Linear near 5.17, outside
    // the 0.01 tolerance.
    world.RunFrames(30);
    EXPECT_NEAR(main.transform().position().x, c.halfway_x, 0.01f);
    // With the 30 before, this makes 61 frames, one beyond the full second, so rounding in the
    // summed time cannot leave the blend unfinished.
    world.RunFrames(31);
    EXPECT_FALSE(brain.is_blending());
    EXPECT_NEAR(main.transform().position().x, 10.0f, 1e-4f);
  }
}

TEST_F(CameraTest, ABlendMayIgnoreAPausedGame) {
  for (const bool ignore : {false, true}) {
    SCOPED_TRACE(ignore);
    World world;
    SceneObject& main = world.CreateObject("main");
    CameraBrain& brain = main.AddComponent<CameraBrain>();
    brain.set_default_blend(CameraBlend::Linear);
    brain.set_blend_duration(0.5f);
    brain.set_ignore_time_scale(ignore);
    world.CreateObject("a").AddComponent<VirtualCamera>(10);
    SceneObject& b = world.CreateObject("b");
    b.transform().set_position({10, 0, 0});
    VirtualCamera& cam_b = b.AddComponent<VirtualCamera>(0);
    world.Step(kFrame);

    // Paused before the switch, so the scaled blend gets no time at all: camera b is chosen in
    // both cases, but the view stays at 0 and the blend stays open. Unscaled, 60 frames are ample
    // for the 30 that 0.5 s needs.
    world.set_time_scale(0.0f);
    cam_b.set_priority(20);
    world.RunFrames(60);
    EXPECT_EQ(brain.active_camera(), &cam_b);
    EXPECT_NEAR(main.transform().position().x, ignore ? 10.0f : 0.0f, 1e-4f);
    EXPECT_EQ(brain.is_blending(), !ignore);
  }
}

TEST_F(CameraTest, FollowAndLookAtTrackAVanishingTarget) {
  brain_->set_default_blend(CameraBlend::Cut);
  SceneObject& ball = world_.CreateObject("ball");
  ball.transform().set_position({5, 1, 5});
  cams_[0]->set_follow(&ball.transform());
  cams_[0]->set_follow_offset({0, 5, -10});
  cams_[0]->set_look_at(&ball.transform());
  cams_[0]->set_field_of_view(40.0f);
  cams_[0]->set_priority(100);
  world_.Step(kFrame);
  // Ball (5, 1, 5) plus offset (0, 5, -10); the direction back to the ball is therefore the offset
  // negated.
  EXPECT_EQ(view(), glm::vec3(5, 6, -5));
  const glm::vec3 to_ball = glm::normalize(glm::vec3(0, -5, 10));
  EXPECT_NEAR(glm::dot(main_->transform().forward(), to_ball), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(brain_->field_of_view(), 40.0f);

  ball.transform().set_position({15, 1, 5});
  world_.Step(kFrame);
  EXPECT_EQ(view(), glm::vec3(15, 6, -5)) << "moves with the ball the same frame";

  ball.Destroy();
  world_.Step(kFrame);
  // The ball still exists during the first step, so this one tests the frame without it.
  world_.Step(kFrame);
  EXPECT_EQ(cams_[0]->follow(), nullptr);
  EXPECT_EQ(view(), glm::vec3(15, 6, -5)) << "a lost target leaves the camera where it was";
}

TEST_F(CameraTest, ASwitchDuringABlendStartsFromWhereTheViewIs) {
  brain_->set_default_blend(CameraBlend::Linear);
  brain_->set_blend_duration(1.0f);
  world_.Step(kFrame);  // three at priority 10: the last one created went live last
  ASSERT_EQ(brain_->active_camera(), cams_[2]);
  cams_[0]->set_priority(20);
  world_.Step(kFrame);
  world_.RunFrames(30);
  const float midway = view().x;
  EXPECT_NEAR(midway, 10.0f, 0.01f);
  cams_[1]->transform().set_position({40, 2, 0});
  cams_[1]->set_priority(30);
  world_.Step(kFrame);
  // The new blend starts from the view at x 10, not from camera 0 at x 0. Halfway to 40 is then
  // 25, where a start from camera 0 would give 20.
  EXPECT_NEAR(view().x, midway, 1e-4f) << "no jump to either camera";
  world_.RunFrames(30);
  EXPECT_NEAR(view().x, 25.0f, 0.01f) << "halfway from where the view was";
  world_.RunFrames(31);
  EXPECT_NEAR(view().x, 40.0f, 1e-4f);
}

// The target lies inside the cloned rig, so the copied camera must point to the copy's target;
// keeping the old pointer would tie it to the original rig.
TEST_F(CameraTest, ClonedCamerasFollowTheirOwnCopyOfTheTarget) {
  SceneObject& rig = world_.CreateObject("rig");
  SceneObject& target = world_.CreateObject("target", &rig);
  target.transform().set_local_position({0, 0, 3});
  SceneObject& holder = world_.CreateObject("holder", &rig);
  holder.AddComponent<VirtualCamera>().set_follow(&target.transform());
  SceneObject& copy = rig.Clone();
  VirtualCamera* cloned = copy.GetComponentInChildren<VirtualCamera>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->follow(), &copy.FindChild("target")->transform());
}

}  // namespace
