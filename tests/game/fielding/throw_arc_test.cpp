// The throw arc: the launch speed and flight time from the distance, the angle and the gravity, and the
// stand-alone launcher that flies a copy of a projectile along it at a press of the space key.
#include <cmath>

#include "engine/input/scripted_input.h"
#include "fielding_fixture.h"
#include "game/core/projectile_arc.h"
#include "game/fielding/throw_simulation.h"

namespace fielding_test {
namespace {

TEST(ThrowArc, LaunchSpeedAndFlightTimeFollowTheDistanceAngleAndGravity) {
  struct Case {
    float distance;
    float angle;
    float gravity;
    float speed;
    float duration;
  };
  const Case cases[] = {
      {20.0f, 45.0f, 9.8f, 14.0f, 2.02f},
      {45.0f, 45.0f, 9.8f, 21.0f, 3.03f},
      {10.0f, 50.0f, 9.8f, 9.98f, 1.56f},  // a throw from close in, aimed 5 degrees higher
      {0.0f, 45.0f, 9.8f, 0.0f, 0.0f},     // nothing to fly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    const auto arc = ProjectileArc::For(c.distance, c.angle, c.gravity);
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->LaunchSpeed(), c.speed, 0.01f);
    EXPECT_NEAR(arc->flightDuration, c.duration, 0.005f);
    if (c.distance > 0.0f) {
      EXPECT_NEAR(arc->Vx * arc->flightDuration, c.distance, 1e-3f);
    }
  }
  // sin 2a is zero at the ends of 0 … 90 and negative beyond: no finite launch speed.
  for (float angle : {0.0f, 90.0f, -10.0f, 120.0f, NAN}) {
    EXPECT_FALSE(ProjectileArc::For(20.0f, angle, 9.8f)) << angle;
  }
  EXPECT_FALSE(ProjectileArc::For(20.0f, 45.0f, 0.0f));
  EXPECT_FALSE(ProjectileArc::For(-1.0f, 45.0f, 9.8f));
}

class Launcher : public FieldingTest {
 protected:
  Launcher() {
    engine::SceneObject& o = world.CreateObject("Launcher");
    o.transform().set_position({0.0f, 1.0f, 0.0f});
    aim = &world.CreateObject("LauncherTarget");
    projectile = &world.CreateObject("Projectile");
    projectile->SetActive(false);  // a template, never in play itself
    launcher = &o.AddComponent<ThrowSimulation>();
    launcher->Target = &aim->transform();
    launcher->Projectile = projectile;
    world.FlushCreated();
  }
  // Presses space and plays until the flight ends; returns its seconds.
  float Launch(float max_seconds = 6.0f) {
    input.KeyPress(engine::Key::Space);
    Frames(1);
    const double start = world.time().time;
    EXPECT_TRUE(RunUntil([&] { return !launcher->simulating; }, max_seconds));
    const float seconds = static_cast<float>(world.time().time - start);
    Frames(1);  // the key comes up
    return seconds;
  }

  engine::ScriptedInput input;
  engine::SceneObject* aim = nullptr;
  engine::SceneObject* projectile = nullptr;
  ThrowSimulation* launcher = nullptr;
};

TEST_F(Launcher, ATwentyMetreThrowAtFortyFiveDegreesLastsAboutTwoSeconds) {
  aim->transform().set_position({20.0f, 1.0f, 0.0f});
  EXPECT_NEAR(Launch(), 2.02f, 2.0f * kFrame);
  engine::SceneObject* copy = launcher->_projectile.get();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, projectile);
  const glm::vec3 end = copy->transform().position();
  // The forward step ends it a little above the line and at most a frame past the target.
  EXPECT_NEAR(end.x, 20.0f, 0.3f);
  EXPECT_GT(end.y, 1.0f);
  EXPECT_LT(end.y, 1.3f);
  EXPECT_NEAR(end.z, 0.0f, 1e-4f);
  EXPECT_EQ(projectile->transform().position(), glm::vec3(0.0f)) << "the template moved";
}

TEST_F(Launcher, APressDuringAFlightDoesNothingAndTheLandedCopyStays) {
  aim->transform().set_position({0.0f, 1.0f, 45.0f});
  input.KeyPress(engine::Key::Space);
  Seconds(1.0f);
  engine::SceneObject* first = launcher->_projectile.get();
  ASSERT_TRUE(launcher->simulating);
  input.KeyPress(engine::Key::Space);
  Seconds(0.5f);
  EXPECT_EQ(launcher->_projectile.get(), first);
  ASSERT_TRUE(RunUntil([&] { return !launcher->simulating; }, 3.0f));
  const glm::vec3 landed = first->transform().position();
  EXPECT_NEAR(glm::distance(landed, aim->transform().position()), 0.0f, 0.5f);

  Launch();
  EXPECT_NE(launcher->_projectile.get(), first);
  EXPECT_EQ(first->transform().position(), landed) << "each launch leaves its copy where it landed";
}

TEST_F(Launcher, ATargetAtTheStartHasNothingToFly) {
  aim->transform().set_position({0.0f, 1.0f, 0.0f});
  EXPECT_LE(Launch(), kFrame);
  EXPECT_EQ(launcher->_projectile->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(Launcher, AnAngleWithoutALaunchSpeedFliesNothing) {
  aim->transform().set_position({20.0f, 1.0f, 0.0f});
  engine::SceneObject* before = nullptr;
  for (float angle : {0.0f, 90.0f}) {
    launcher->firingAngle = angle;
    EXPECT_LE(Launch(), kFrame) << angle;
    ASSERT_NE(launcher->_projectile.get(), before) << "not launched at " << angle;
    before = launcher->_projectile.get();
    EXPECT_EQ(before->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f)) << angle;
  }
}

}  // namespace
}  // namespace fielding_test
