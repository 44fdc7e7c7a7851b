// The ball on its own: the swing flight from the bounce, the throw's arc and push, a flight that cannot be
// flown, the trail after the hit, and a ball in the nets.
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "delivery_fixture.h"
#include "game/core/practice_events.h"

namespace delivery_test {
namespace {


// The point where a recorded track reaches `x`, interpolated between the two frames either side.
std::optional<glm::vec3> AtX(const std::vector<glm::vec3>& track, float x) {
  for (std::size_t i = 1; i < track.size(); ++i) {
    if (track[i - 1].x <= x && track[i].x >= x && track[i].x > track[i - 1].x) {
      const float t = (x - track[i - 1].x) / (track[i].x - track[i - 1].x);
      return track[i - 1] + t * (track[i] - track[i - 1]);
    }
  }
  return std::nullopt;
}

// Highest point of a track above the straight line from `from` to `to`, measured square to that line, up to
// where the track reaches `to`'s distance along it.
float PeakAboveLine(const std::vector<glm::vec3>& track, const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 along = glm::normalize(to - from);
  const glm::vec3 up = glm::normalize(glm::vec3(0, 1, 0) - along * along.y);
  const float length = glm::distance(from, to);
  float peak = 0.0f;
  for (const glm::vec3& p : track) {
    if (glm::dot(p - from, along) > length) break;
    peak = std::max(peak, glm::dot(p - from, up));
  }
  return peak;
}

struct SwingCase {
  const char* name;
  float spot_x;  // the landing-spot marker's local x
  BallSwing swing;
  float intensity, left_swing, right_swing;
  float delivery_gravity;
  float bounce_angle;  // degrees
  float shift;         // across the pitch, at the swing reference (a right swing to -z, the picture's right)
  float swing_gravity;
};

class SwingFlight : public DeliveryTest, public ::testing::WithParamInterface<SwingCase> {};

// The ball leaves the bounce towards the swing reference lowered to -0.5 and shifted across by the swing, at
// an angle set by the length it pitched on.
TEST_P(SwingFlight, LeavesTheBounceAtTheLengthsAngleTowardsTheShiftedReference) {
  const SwingCase& c = GetParam();
  engine::SceneObject& patch = Object("AimPatch", {8.0f, 0.0f, 0.0f});
  patch.transform().set_local_scale({20.0f, 1.0f, 2.0f});
  engine::SceneObject& spot = Object("Aim", {c.spot_x, 0.0f, 0.0f}, &patch);
  engine::SceneObject& ref = Object("SwingRef", {22.0f, 1.0f, 0.2f});
  DeliveryEvents::sBowlingAim = &spot;
  DeliveryEvents::SwingRef = &ref;
  // A patch of pitch just under the ball, so nothing but the flight moves it after the bounce.
  Box("Pitch", {4.0f, -0.05f, 0.0f}, {0.6f, 0.1f, 0.6f}, false);

  const glm::vec3 start{4.0f, 0.038f, 0.0f};
  Ball& ball = MakeBall(start);
  ball._intensity = c.intensity;
  ball._balltype = c.swing;
  ball.LeftSwing = c.left_swing;
  ball.RightSwing = c.right_swing;
  ball.gravity = c.delivery_gravity;

  std::vector<glm::vec3> track{start};
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    track.push_back(ball.transform().position());
  }
  EXPECT_TRUE(ball._balldata.hitByPitch);
  EXPECT_TRUE(ball.swinging);
  EXPECT_FLOAT_EQ(ball.gravity, c.swing_gravity);

  const glm::vec3 target{22.0f, -0.5f, 0.2f + c.shift};
  const std::optional<glm::vec3> arrival = AtX(track, target.x);
  ASSERT_TRUE(arrival) << "the ball never reached the swing reference";
  EXPECT_NEAR(arrival->z, target.z, 0.02f);
  EXPECT_NEAR(arrival->y, target.y, 0.1f);
  // A parabola over a chord d rises d tan(a) / 4 above it.
  const float d = glm::distance(start, target);
  const float angle = std::atan(4.0f * PeakAboveLine(track, start, target) / d) / kDegrees;
  EXPECT_NEAR(angle, c.bounce_angle, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SwingFlight,
    ::testing::Values(
        SwingCase{"full_no_swing", 0.0f, BallSwing::Left, 0.0f, 60.0f, 60.0f, 12.0f, 10.0f, 0.0f, 9.0f},
        SwingCase{"short_full_right_swing", -0.4f, BallSwing::Right, 1.0f, 0.0f, 50.0f, 6.0f, 2.0f, -0.75f, 6.0f},
        SwingCase{"good_length_half_left_swing", -0.25f, BallSwing::Left, 0.5f, 40.0f, 0.0f, 4.0f, 5.0f, 0.3f, 5.0f}),
    [](const ::testing::TestParamInfo<SwingCase>& info) { return std::string(info.param.name); });

// Before the bat the pitch starts the swing; after the bat the pitch is just ground.
TEST_F(DeliveryTest, ThePitchBeforeTheBatStartsTheSwingAndAfterItCountsAsGround) {
  Box("Pitch", {0.0f, -0.05f, 0.0f}, {4.0f, 0.1f, 4.0f}, false);
  Ball& bowled = MakeBall({0.0f, 0.5f, 0.0f});
  ASSERT_TRUE(RunUntil([&] { return bowled._balldata.hitByPitch; }, 2.0f));
  Frames(1);
  EXPECT_TRUE(bowled.swinging);
  EXPECT_FALSE(bowled._balldata.hitbyGround);
  EXPECT_EQ(bowled._balldata.groundhits, 0);

  BallData batted;
  batted.hitbyBat = true;
  Ball& hit = MakeBall({1.0f, 0.5f, 0.0f}, batted);
  ASSERT_TRUE(RunUntil([&] { return hit._balldata.hitbyGround; }, 2.0f));
  EXPECT_FALSE(hit._balldata.hitByPitch);
  EXPECT_FALSE(hit.swinging);
  EXPECT_GE(hit._balldata.groundhits, 1);
}

// A throw flies its arc to the target and is then pushed at the keeper's gloves; 20 m at 45 degrees under a
// gravity of 9.8 takes about 2.02 s.
TEST_F(DeliveryTest, AThrowFliesItsArcAndIsPushedAtTheGloves) {
  engine::SceneObject& gloves = Object("Gloves", {25.0f, 1.0f, 3.0f});
  KeeperPoint::_ref = &gloves;
  engine::SceneObject& fielder = Object("Fielder", {-1.0f, 0.0f, 0.0f});
  fielder.transform().set_euler_angles({0, 90, 0});
  BallData thrown;
  thrown.hitbyBat = true;  // a throw flies whatever the bat did
  Ball& ball = MakeBall({0.0f, 1.0f, 0.0f}, thrown);
  BodyOf(ball).set_use_gravity(false);  // as it was held in the hand
  ball.OnBallFlight({20.0f, 1.0f, 0.0f}, 45.0f, 9.8f, true, &fielder.transform(), false);

  float pushed_at = -1.0f;
  glm::vec3 pushed_from{0.0f};
  const float launched = Now();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (glm::length(BodyOf(ball).velocity()) < 1.0f) return false;
        pushed_at = Now() - launched;
        pushed_from = ball.transform().position();
        return true;
      },
      4.0f));
  EXPECT_NEAR(pushed_at, 2.02f, 0.06f);
  EXPECT_NEAR(pushed_from.x, 20.0f, 0.5f);
  const glm::vec3 heading = glm::normalize(BodyOf(ball).velocity());
  const glm::vec3 towards = glm::normalize(gloves.transform().position() - pushed_from);
  EXPECT_GT(glm::dot(heading, towards), 0.99f);
  EXPECT_TRUE(BodyOf(ball).use_gravity());
}

// Angles with no launch speed leave the ball to the physics from where it is.
TEST_F(DeliveryTest, AFlightThatCannotBeFlownLeavesTheBallToThePhysics) {
  for (const float angle : {0.0f, -5.0f, 90.0f}) {
    SCOPED_TRACE(angle);
    Ball& ball = MakeBall({0.0f, 5.0f, 0.0f});
    BodyOf(ball).set_use_gravity(false);
    ball.OnBallFlight({10.0f, 5.0f, 0.0f}, angle, 9.0f, false, nullptr, false);
    EXPECT_TRUE(BodyOf(ball).use_gravity());
    Seconds(0.5f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(ball.transform().position().y, 4.0f);
    ball.object().Destroy();
    Frames(1);
  }
}

// A second after the bat the ball's own trail lights up with the look of the scene's template trail.
TEST_F(DeliveryTest, TheTrailTakesTheTemplatesLookASecondAfterTheHit) {
  engine::SceneObject& look = Object("TrailLook");
  BallTrail& trail_template = look.AddComponent<BallTrail>();
  trail_template.time = 0.4f;
  trail_template.start_width = 0.12f;
  trail_template.end_width = 0.01f;
  trail_template.color_gradient = {{0.0f, engine::Color::White()}, {1.0f, engine::Color::Clear()}};
  Box("Bat", {0.0f, 1.0f, 0.0f}, {0.3f, 0.3f, 0.3f}, true);
  Ball& ball = MakeBall({0.0f, 1.0f, 0.0f});
  ball._shashkay = &trail_template;
  BodyOf(ball).set_use_gravity(false);
  Frames(2);
  ASSERT_TRUE(ball._balldata.hitbyBat);
  EXPECT_EQ(ball._bathitpos, glm::vec3(0.0f, 1.0f, 0.0f));
  BallTrail& own = *ball.object().GetComponent<BallTrail>();
  Seconds(0.9f);
  EXPECT_FALSE(own.emitting);
  Seconds(0.2f);
  EXPECT_TRUE(own.emitting);
  EXPECT_FLOAT_EQ(own.time, 0.4f);
  EXPECT_FLOAT_EQ(own.start_width, 0.12f);
  EXPECT_FLOAT_EQ(own.end_width, 0.01f);
  EXPECT_EQ(own.color_gradient, trail_template.color_gradient);
}

// In the nets every ball ends at the latest five seconds in, and goes to the training manager, not to scoring.
TEST_F(DeliveryTest, ANetsBallEndsWithinFiveSecondsAndGoesToTraining) {
  AppController::mode = GameMode::Training;
  std::vector<BallData> to_training;
  engine::Subscription nets =
      PracticeEvents::OnPracticeBallFinished.Subscribe([&](BallData& d) { to_training.push_back(d); });
  Ground();
  MakeBall({0.0f, 0.1f, 0.0f});
  Seconds(4.9f);
  EXPECT_TRUE(Ball::_ball);
  Seconds(0.2f);
  EXPECT_FALSE(Ball::_ball);
  ASSERT_EQ(to_training.size(), 1u);
  EXPECT_TRUE(to_training[0].ballFinished);
  EXPECT_TRUE(heard.finished.empty());
  EXPECT_TRUE(heard.events.empty());
}

}  // namespace
}  // namespace delivery_test
