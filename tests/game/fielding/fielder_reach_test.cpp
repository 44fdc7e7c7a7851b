// A fielder's reach comes from how far he stands from the throw target, and he sets off only after the ball
// has stayed within it for longer than his reaction time.
#include "fielding_fixture.h"

namespace fielding_test {
namespace {

using State = Fielder::State;

class FielderReach : public FieldingTest {};

TEST_F(FielderReach, RangeStopDistanceAndSpeedFollowTheDistanceToTheTarget) {
  struct Case {
    float from_target;  // metres, straight out across the pitch from the target
    float range;
    float stop;
    float speed;
  };
  const Case cases[] = {
      {4.0f, 10.0f, 1.5f, 5.0f},   // close in: the floor of every value
      {10.0f, 10.0f, 1.5f, 5.0f},
      {15.0f, 15.0f, 1.5f, 5.0f},  // the stop distance is still at its floor
      {25.0f, 25.0f, 2.5f, 5.0f},  // the speed leaves its floor only beyond here
      {40.0f, 40.0f, 4.0f, 8.0f},  // the stop distance reaches its cap
      {50.0f, 50.0f, 4.0f, 10.0f},
      {80.0f, 50.0f, 4.0f, 10.0f},  // the range cap holds the speed at 10, short of its own cap of 12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from_target);
    FielderParts p = MakeFielder("F" + std::to_string(c.from_target), kThrowTarget + glm::vec3(0, 0, c.from_target));
    const Fielder& f = *p.fielder;
    EXPECT_NEAR(f.Range, c.range, 1e-4f);
    EXPECT_NEAR(f.StopDistance, c.stop, 1e-4f);
    EXPECT_NEAR(f.Speed, c.speed, 1e-4f);
    EXPECT_EQ(p.range->transform().local_scale(), glm::vec3(c.range, 1.0f, c.range));
  }
}

TEST_F(FielderReach, ANewBallPutsHimBackOnHisMarkerInIdleWithNothingHeld) {
  FielderParts p = MakeFielder("Cover", {-8.0f, 0.0f, 30.0f});
  Fielder& f = *p.fielder;
  f.Speed = 10.0f;
  f.transform().set_position({0.0f, 0.0f, 5.0f});
  f.myState = State::Chase;
  f.throwing = f.picking = f.caught = true;
  Fielder::pickedUP = true;
  p.marker->transform().set_position({-20.0f, 0.0f, 50.0f});  // the field was changed meanwhile

  DeliveryEvents::OnNewBall.Raise();

  EXPECT_EQ(f.transform().position(), glm::vec3(-20.0f, 0.0f, 50.0f));
  EXPECT_EQ(f.myState, State::Idle);
  EXPECT_FALSE(f.throwing || f.picking || f.caught || Fielder::pickedUP);
  EXPECT_NEAR(f.Range, 50.0f, 1e-3f);  // re-derived from the new place, 58.8 m out
  EXPECT_NEAR(f.Speed, 10.0f, 1e-3f);
}

TEST_F(FielderReach, OnlyABallOffTheBatOrBodyWithinReachForLongerThanTheReactionTimeStartsHim) {
  struct Case {
    const char* what;
    glm::vec3 ball_offset;  // from the fielder, whose range is 15
    bool bat;
    bool body;
    bool thrown;
    bool sets_off;
  };
  const Case cases[] = {
      {"off the bat, within reach", {9.0f, 0.0f, 0.0f}, true, false, false, true},
      {"off the body, within reach", {0.0f, 0.0f, -9.0f}, false, true, false, true},
      // The horizontal distance decides: a ball high overhead is within reach.
      {"in the air overhead", {3.0f, 20.0f, 0.0f}, true, false, false, true},
      {"off the bat, beyond reach", {15.5f, 0.0f, 0.0f}, true, false, false, false},
      {"a bye", {5.0f, 0.0f, 0.0f}, false, false, false, false},
      {"a throw on its way in", {5.0f, 0.0f, 0.0f}, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 at = kThrowTarget + glm::vec3(0.0f, -1.0f, 15.0f);
    FielderParts p = MakeFielder("Point", at);
    ASSERT_NEAR(p.fielder->Range, 15.0f, 0.05f);
    BallData d;
    d.hitbyBat = c.bat;
    d.hitByPlayer = c.body;
    d.throwBall = c.thrown;
    Ball& ball = MakeBall(at + c.ball_offset, d);

    Seconds(0.9f);
    EXPECT_EQ(p.fielder->myState, State::Idle) << "he reacted before his reaction time";
    Seconds(0.2f);
    EXPECT_EQ(p.fielder->myState == State::Chase, c.sets_off);
    ball.object().Destroy();
    p.fielder->object().Destroy();
    Frames(1);
  }
}

// Once his ball is hit the bowling side switches on the bowler's Fielder and narrows his reach through
// FielderRange; the rest of his reach is what his activation derived.
TEST_F(FielderReach, TheBowlerTurnedFielderKeepsHisOwnPlaceAndTheReachHeIsGiven) {
  const glm::vec3 bowler_at{-12.0f, 0.0f, 0.6f};
  FielderParts p = MakeFielder("Bowler", bowler_at);
  Fielder& f = *p.fielder;
  f.set_enabled(false);
  p.marker->transform().SetParent(&f.transform(), false);
  p.marker->transform().set_local_position(glm::vec3(0.0f));
  f.transform().set_position({-9.0f, 0.0f, 1.0f});  // his follow-through

  Ball& ball = MakeBall({-9.0f, 0.0f, 19.0f}, OffTheBat());  // 18 m away
  engine::Component& as_component = f;
  as_component.set_enabled(true);
  ASSERT_NE(dynamic_cast<FielderRange*>(&as_component), nullptr);
  dynamic_cast<FielderRange*>(&as_component)->Range = 15.0f;

  EXPECT_EQ(f.transform().position(), glm::vec3(-9.0f, 0.0f, 1.0f)) << "his marker goes with him";
  const float derived = glm::distance(glm::vec3(-9.0f, 0.0f, 1.0f), kThrowTarget);
  EXPECT_NEAR(f.StopDistance, derived / 10.0f, 1e-3f);  // 20 m from the target: 2 and the floor of 5
  EXPECT_NEAR(f.Speed, 5.0f, 1e-3f);
  Seconds(1.5f);
  EXPECT_EQ(f.myState, State::Idle) << "18 m is beyond the reach he was given";
  ball.transform().set_position({-9.0f, 0.0f, 14.0f});
  Seconds(1.1f);
  EXPECT_EQ(f.myState, State::Chase);
}

TEST_F(FielderReach, TheReactionTimeStartsAgainWhenTheBallLeavesHisReach) {
  const glm::vec3 at = kThrowTarget + glm::vec3(0.0f, -1.0f, 15.0f);
  FielderParts p = MakeFielder("Point", at);
  Ball& ball = MakeBall(at + glm::vec3(10.0f, 0.0f, 0.0f), OffTheBat());
  Seconds(0.7f);
  ball.transform().set_position(at + glm::vec3(20.0f, 0.0f, 0.0f));
  Frames(2);
  EXPECT_EQ(p.fielder->wait, 0.0f);
  ball.transform().set_position(at + glm::vec3(10.0f, 0.0f, 0.0f));
  Seconds(0.7f);
  EXPECT_EQ(p.fielder->myState, State::Idle) << "the time out of reach was counted";
  Seconds(0.4f);
  EXPECT_EQ(p.fielder->myState, State::Chase);
}

TEST_F(FielderReach, HeRunsAlongTheGroundAtHisSpeedAndTakesTheBallAtHisStopDistance) {
  // 25 m from the target: speed 5, stop distance 2.5. The ball lies 8 m away, half a metre up.
  const glm::vec3 at = kThrowTarget + glm::vec3(0.0f, -1.0f, 25.0f);
  FielderParts p = MakeFielder("Cover", at);
  Fielder& f = *p.fielder;
  Ball& ball = MakeBall(at + glm::vec3(-8.0f, 0.5f, 0.0f), OffTheBat());

  ASSERT_TRUE(RunUntil([&] { return f.myState == State::Chase; }, 2.0f));
  const double set_off = world.time().time;
  EXPECT_NEAR(set_off, 1.0, 2.5 * kFrame);
  Seconds(0.5f);
  EXPECT_NEAR(glm::distance(f.transform().position(), at), 2.5f, 0.15f) << "he runs at 5 m/s";
  EXPECT_EQ(f.transform().position().y, at.y) << "he never leaves his own height";
  EXPECT_TRUE(p.anim->GetBool("Run"));

  ASSERT_TRUE(RunUntil([&] { return f._myball.get() == &ball; }, 2.0f));
  // 5.5 m to cover before the ball is within 2.5 m (3D, it lies half a metre up).
  EXPECT_NEAR(world.time().time - set_off, 1.1, 0.1);
  EXPECT_TRUE(Fielder::pickedUP);
  EXPECT_TRUE(ball._balldata.pickedUp);
  EXPECT_EQ(ball.transform().parent(), &p.hand->transform()) << "held in his hand";
}

TEST_F(FielderReach, TwoChasersTheFirstToTakeTheBallClaimsItAndTheOtherStops) {
  const glm::vec3 ball_at{-10.0f, 0.5f, 20.0f};
  FielderParts near = MakeFielder("Near", ball_at + glm::vec3(3.0f, -0.5f, 0.0f));
  FielderParts far = MakeFielder("Far", ball_at + glm::vec3(0.0f, -0.5f, 9.0f));
  Ball& ball = MakeBall(ball_at, OffTheBat());

  ASSERT_TRUE(RunUntil([&] { return far.fielder->myState == State::Chase; }, 2.0f));
  ASSERT_TRUE(RunUntil([&] { return Fielder::pickedUP; }, 3.0f));
  EXPECT_EQ(near.fielder->_myball.get(), &ball);
  Frames(1);
  EXPECT_EQ(far.fielder->myState, State::Idle);
  const glm::vec3 stopped = far.fielder->transform().position();
  Seconds(0.3f);
  EXPECT_EQ(far.fielder->transform().position(), stopped) << "the other chaser still runs";
  EXPECT_FALSE(far.fielder->_myball);
}

TEST_F(FielderReach, ABallOverTheBoundarySendsTheChaserBackAndIsNeverThrown) {
  const glm::vec3 at = kThrowTarget + glm::vec3(0.0f, -1.0f, 40.0f);
  FielderParts p = MakeFielder("DeepPoint", at);
  Ball& ball = MakeBall(at + glm::vec3(-30.0f, 0.0f, 0.0f), OffTheBat());
  ASSERT_TRUE(RunUntil([&] { return p.fielder->myState == State::Chase; }, 2.0f));
  ball._balldata.hitbyBoundry = true;
  Frames(1);
  EXPECT_EQ(p.fielder->myState, State::Idle);
  Seconds(3.0f);
  EXPECT_FALSE(ball._balldata.pickedUp);
  EXPECT_FALSE(ball._balldata.throwBall);
}

TEST_F(FielderReach, AChaserDoesNotTakeABallGivenLegBefore) {
  const glm::vec3 at = kThrowTarget + glm::vec3(0.0f, -1.0f, 15.0f);
  FielderParts p = MakeFielder("Gully", at);
  BallData d;
  d.hitByPlayer = true;
  d.LegBeforeWicket = true;
  MakeBall(at + glm::vec3(1.0f, 0.2f, 0.0f), d);
  Seconds(2.0f);
  EXPECT_EQ(p.fielder->myState, State::Chase) << "he runs to it but never takes it";
  EXPECT_FALSE(Fielder::pickedUP);
}

}  // namespace
}  // namespace fielding_test
