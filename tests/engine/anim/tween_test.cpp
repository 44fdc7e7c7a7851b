/*
 * Checks the easing curves and the tweens that drive values and transforms over world time. A
 * tween starts when it is created, and its handle is then used to set options, pause, restart or
 * ask whether it is alive. The tests step a World and compare the value seen by a callback or on
 * the transform with one worked out from the elapsed frames. Linear easing is used where the value
 * should simply equal the share of time played.
 */
#include "engine/anim/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/frame_times.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::SceneObject;
using engine::TweenHandle;
using engine::TweenLoop;
using engine::Tweens;
using engine::World;

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndKeepsItsShape) {
  // Relies on the enumerators running from 0 without gaps and on InOutBounce being the last; a
  // curve added after it would be skipped.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(engine::EaseName(e)));
    EXPECT_FLOAT_EQ(engine::ApplyEase(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::ApplyEase(e, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::ApplyEase(e, 1.5f), 1.0f) << "clamped";
    EXPECT_EQ(engine::EaseFromName(engine::EaseName(e)), e);
  }
  struct Mid {
    Ease ease;
    float t, value;
  };
  // The values follow from the formulas: in-out quad is 2 * 0.25 * 0.25 = 0.125, out cubic is 1 -
  // 0.5 cubed = 0.875, and out bounce first touches 1 at 1 / 2.75.
  for (const Mid m : {Mid{Ease::Linear, 0.5f, 0.5f}, Mid{Ease::InQuad, 0.5f, 0.25f}, Mid{Ease::OutQuad, 0.5f, 0.75f},
                      Mid{Ease::InOutQuad, 0.25f, 0.125f}, Mid{Ease::InCubic, 0.5f, 0.125f},
                      Mid{Ease::OutCubic, 0.5f, 0.875f}, Mid{Ease::InOutSine, 0.5f, 0.5f},
                      Mid{Ease::OutBounce, 1.0f / 2.75f, 1.0f}}) {
    EXPECT_NEAR(engine::ApplyEase(m.ease, m.t), m.value, 1e-5f) << engine::EaseName(m.ease);
  }
  // Only the input is clamped, so a curve may leave the range 0 to 1 between its ends.
  EXPECT_GT(engine::ApplyEase(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
  EXPECT_LT(engine::ApplyEase(Ease::InBack, 0.2f), 0.0f);
  EXPECT_FALSE(engine::EaseFromName("wobbly").has_value());
}

class TweenTest : public ::testing::Test {
 protected:
  World world_;
  // Initialized from world_, so it has to be declared after it.
  SceneObject& object_ = world_.CreateObject("panel");
};

TEST_F(TweenTest, TransformTweensLandExactlyOnTheTargetAndReportCompletionOnce) {
  object_.transform().set_position({1, 0, 0});
  int completed = 0;
  // No start is given, so the move begins at the current position; x goes from 1 to 3 and is 2 at
  // half time.
  TweenHandle move = Tweens::Move(object_.transform(), {3, 4, 0}, 0.5f).SetEase(Ease::InOutCubic).OnComplete([&] {
    ++completed;
  });
  TweenHandle scale = Tweens::Scale(object_.transform(), {2, 2, 2}, 0.2f).SetEase(Ease::OutElastic);
  world_.RunFrames(15);  // 0.25 s
  EXPECT_NEAR(object_.transform().position().x, 2.0f, 1e-3f) << "in-out is halfway at half time";
  // Compared exactly: at its end a tween must give the target itself and not a rounded result of
  // the curve.
  EXPECT_EQ(object_.transform().local_scale(), glm::vec3(2.0f));
  EXPECT_FALSE(scale.alive()) << "finished tweens die by default";
  world_.RunFrames(30);
  EXPECT_EQ(object_.transform().position(), glm::vec3(3, 4, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(move.alive());
  move.Play();  // does nothing on a dead handle
  world_.RunFrames(5);
  EXPECT_EQ(object_.transform().position(), glm::vec3(3, 4, 0));
}

TEST_F(TweenTest, PauseHoldsTheValueAndToggleResumesIt) {
  float value = -1.0f;
  TweenHandle fill = Tweens::Fill(object_, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  world_.RunFrames(30);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  fill.Toggle();
  EXPECT_FALSE(fill.playing());
  // Paused frames must not count: 30 before and 15 after make 45 frames, or 0.75 of the 1 s tween.
  world_.RunFrames(30);
  EXPECT_NEAR(value, 0.5f, 1e-3f) << "paused";
  fill.Toggle();
  world_.RunFrames(15);
  EXPECT_NEAR(value, 0.75f, 1e-3f);
  fill.Pause();
  fill.Restart();
  EXPECT_TRUE(fill.playing()) << "a restart plays";
  // The restart writes the start value at once, without waiting for a step.
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, LoopsRestartOrPingPongForACountOrForever) {
  struct Case {
    TweenLoop mode;
    int count;
    // One play lasts 0.1 s, so a step of 0.25 s covers two and a half plays.
    std::vector<float> steps;  // frames longer than a play, so one update crosses several loop ends
    float expected;
    bool alive;
  };
  // The count is in single plays, so a ping-pong of 2 goes out and back once. In the endless case
  // the steps add up to 1.05 s, or 10.5 plays; ten are done, the eleventh goes outward and stands
  // at 0.5.
  const Case cases[] = {
      {TweenLoop::Restart, 3, {0.25f}, 0.5f, true},                              // third play, halfway
      {TweenLoop::Restart, 3, {0.25f, 0.25f}, 1.0f, false},                      // done at the end value
      {TweenLoop::PingPong, 2, {0.15f}, 0.5f, true},                             // coming back
      {TweenLoop::PingPong, 2, {0.3f}, 0.0f, false},                             // back where it started
      {TweenLoop::PingPong, -1, {0.25f, 0.25f, 0.25f, 0.25f, 0.05f}, 0.5f, true},  // eleventh play, going out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " x" << c.count << " steps " << c.steps.size());
    World world;
    SceneObject& o = world.CreateObject("o");
    float value = -1.0f;
    int completed = 0;
    TweenHandle t = Tweens::Float(o, 0.0f, 1.0f, 0.1f, [&](float v) { value = v; })
                        .SetEase(Ease::Linear)
                        .SetLoops(c.count, c.mode)
                        .OnComplete([&] { ++completed; });
    for (float dt : c.steps) world.Step(dt);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(t.alive(), c.alive);
    // Completion is reported once after the last play, not at each loop end.
    EXPECT_EQ(completed, c.alive ? 0 : 1);
  }
}

TEST_F(TweenTest, DelaysAndUnscaledTweensAgainstAPausedGame) {
  float scaled = -1.0f;
  float unscaled = -1.0f;
  Tweens::Float(object_, 0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear).SetDelay(0.3f);
  Tweens::Opacity(object_, 0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaledTime();
  world_.RunFrames(15);
  // 15 frames are 0.25 s of a 0.3 s delay, and the callback is not called while the tween waits.
  EXPECT_FLOAT_EQ(scaled, -1.0f) << "still waiting out its delay";
  EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
  world_.set_time_scale(0.0f);
  // Adds a third of a second of real time, which takes the unscaled tween past its 0.5 s.
  world_.RunFrames(20);
  EXPECT_FLOAT_EQ(unscaled, 1.0f) << "the pause panel fades in at time scale 0";
  EXPECT_FLOAT_EQ(scaled, -1.0f) << "the game's own tweens wait, delay included";
  world_.set_time_scale(1.0f);
  world_.RunFrames(15);  // the last 0.05 s of delay, then 0.2 s of play
  // 0.2 s of a 0.5 s tween is 0.4.
  EXPECT_NEAR(scaled, 0.4f, 0.02f);
}

TEST_F(TweenTest, ATweenDiesWithItsOwnerAndOvershootStaysInRange) {
  SceneObject& doomed = world_.CreateObject("doomed");
  int calls = 0;
  TweenHandle t = Tweens::Float(doomed, 0.0f, 1.0f, 1.0f, [&](float) { ++calls; });
  TweenHandle pos = Tweens::MoveLocal(doomed.transform(), {5, 0, 0}, 1.0f);
  doomed.Destroy();
  world_.Step(kFrame);  // destruction waits for the end of the step
  // Read after the step, since the tween may still update during the one in which its owner is
  // destroyed.
  const int before = calls;
  world_.RunFrames(10);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(t.alive());
  EXPECT_FALSE(pos.alive());
  pos.Complete();  // a dead handle never reaches the destroyed transform

  Color seen;
  float opacity = 0.0f;
  Tweens::Tint(object_, Color::Black(), Color::White(), 0.5f, [&](Color c) { seen = c; }).SetEase(Ease::OutBack);
  Tweens::Opacity(object_, 0.0f, 1.0f, 0.5f, [&](float v) { opacity = v; }).SetEase(Ease::OutBack);
  // 0.35 of 0.5 s is t = 0.7, where the curve test above finds out-back greater than 1. Colors and
  // opacities must be held at 1 all the same.
  world_.RunFrames(21);  // 0.35 s: out-back is past 1 here
  EXPECT_FLOAT_EQ(seen.r, 1.0f);
  EXPECT_FLOAT_EQ(opacity, 1.0f);

  TweenHandle keep = Tweens::RotateEuler(object_.transform(), {0, 0, 0}, {0, 0, 360}, 0.4f)
                         .SetEase(Ease::Linear)
                         .SetAutoKill(false);
  world_.RunFrames(12);  // 0.2 s: half a turn, which a shortest-path slerp could not show
  // Compared without its sign, because 180 and -180 degrees are the same turn.
  EXPECT_NEAR(std::abs(object_.transform().local_euler_angles().z), 180.0f, 0.5f);
  // 32 frames in all are past the 0.4 s, so the tween is complete; it stays alive only because
  // auto-kill is off.
  world_.RunFrames(20);
  EXPECT_TRUE(keep.complete());
  keep.Play();
  EXPECT_TRUE(keep.playing()) << "a kept tween plays again from the start";
  // Ends the tweens of this owner, including one that was kept after completing.
  Tweens::KillAll(object_);
  EXPECT_FALSE(keep.alive());
}

}  // namespace
