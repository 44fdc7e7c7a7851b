// The bowler: the launch he gives the ball from the meter, his run-up and release hook, the appeal, his
// reactions, and the model and animation set he takes from the player record.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "delivery_fixture.h"
#include "game/squads/character_stats.h"

namespace delivery_test {
namespace {


struct LaunchCase {
  const char* name;
  float max_force;
  float reading;  // the meter
  float power;    // what the reading becomes at the release
  float angle;    // degrees above the line to the landing spot
  float gravity;
  float kmh;  // the speed shown
};

class Launch : public DeliveryTest, public ::testing::WithParamInterface<LaunchCase> {};

// At the release the meter reading becomes the force, the launch angle and the gravity of the flight to the
// landing spot; the speed shown follows 0.2 s later. The launch speed is whatever carries the ball to the
// spot at that angle under that gravity.
TEST_P(Launch, TheMeterReadingSetsTheLaunchOfTheDelivery) {
  const LaunchCase& c = GetParam();
  Bowling b = MakeBowling(c.max_force);
  int thrown = 0;
  engine::Subscription release = DeliveryEvents::OnThrowBall.Subscribe([&] { ++thrown; });
  const glm::vec3 from = b.release->transform().position();
  const glm::vec3 spot = b.aim->transform().position();

  engine::SceneObject* ball_object = BowlAndRelease(b, c.reading);
  ASSERT_NE(ball_object, nullptr) << "nothing was released";
  Ball& ball = *ball_object->GetComponent<Ball>();
  EXPECT_EQ(thrown, 1);
  EXPECT_FALSE(b.fake_ball->active_self());
  EXPECT_FLOAT_EQ(b.bowler->_Power, c.power);
  EXPECT_FLOAT_EQ(ball.gravity, c.gravity);

  // The release frame moved the ball once along its launch: speed times the frame, at the launch angle.
  const glm::vec3 first_move = ball.transform().position() - from;
  const glm::vec3 to_spot = spot - from;
  const float d = glm::length(to_spot);
  const float expected_speed = std::sqrt(d * c.gravity / std::sin(2.0f * c.angle * kDegrees));
  EXPECT_NEAR(glm::length(first_move) / kFrame, expected_speed, expected_speed * 0.01f);
  const float angle = std::acos(glm::dot(glm::normalize(first_move), glm::normalize(to_spot))) / kDegrees;
  EXPECT_NEAR(angle, c.angle, 0.1f);
  EXPECT_GT(first_move.y, to_spot.y / d * glm::length(first_move)) << "launched below the line to the spot";

  // ... and the arc comes down on the spot.
  float closest = glm::distance(ball.transform().position(), spot);
  glm::vec3 last = ball.transform().position();
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const glm::vec3 now = ball.transform().position();
    const glm::vec3 seg = now - last;
    const float length2 = glm::dot(seg, seg);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(spot - last, seg) / length2, 0.0f, 1.0f) : 0.0f;
    closest = std::min(closest, glm::distance(last + t * seg, spot));
    last = now;
  }
  EXPECT_LT(closest, 0.1f);
  ASSERT_TRUE(Ball::_ball);
  EXPECT_FLOAT_EQ(Ball::_ball->_balldata._ballvelocity, c.kmh);
}

INSTANTIATE_TEST_SUITE_P(
    Meter, Launch,
    ::testing::Values(LaunchCase{"empty_meter_still_bowls_at_six_tenths", 450.0f, 0.0f, 0.6f, 13.0f, 7.0f, 96.0f},
                      LaunchCase{"half_meter", 450.0f, 0.5f, 0.9f, 7.0f, 12.0f, 144.0f},
                      LaunchCase{"two_thirds_is_full_force", 450.0f, 2.0f / 3.0f, 1.0f, 5.0f, 12.0f, 160.0f},
                      LaunchCase{"a_full_meter_bowls_no_harder", 450.0f, 1.0f, 1.0f, 5.0f, 12.0f, 160.0f},
                      LaunchCase{"a_gentle_bowler_falls_at_the_gravity_floor", 300.0f, 0.0f, 0.6f, 17.0f, 6.0f, 64.0f}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// The run-up blocks another bowl request for 4 s, whatever the release did; then the next one is heard.
TEST_F(DeliveryTest, ABowlRequestDuringTheRunUpIsIgnored) {
  Bowling b = MakeBowling();
  int thrown = 0;
  engine::Subscription release = DeliveryEvents::OnThrowBall.Subscribe([&] { ++thrown; });
  b.bowler->ThrowBall();
  EXPECT_TRUE(b.bowler->busy);
  EXPECT_FALSE(b.bowler->_bowlerReady);
  Seconds(1.0f);
  b.bowler->ThrowBall();
  Seconds(2.85f);
  b.bowler->ThrowBall();
  EXPECT_TRUE(b.bowler->busy);
  Seconds(0.2f);
  EXPECT_FALSE(b.bowler->busy);
  EXPECT_EQ(thrown, 1);
  b.bowler->ThrowBall();
  Seconds(4.0f);
  EXPECT_EQ(thrown, 2);
}

// The release frame's hook bowls only while the bowler stands as the bowler; DOThrowBall always does.
TEST_F(DeliveryTest, TheReleaseHookDoesNothingOnceTheBowlerIsStoodDown) {
  Bowling b = MakeBowling();
  int thrown = 0;
  engine::Subscription release = DeliveryEvents::OnThrowBall.Subscribe([&] { ++thrown; });
  b.bowler->ThrowBall();
  Seconds(1.0f);
  b.bowler->set_enabled(false);
  EXPECT_FALSE(DeliveryEvents::canBall);
  Seconds(3.0f);
  EXPECT_EQ(thrown, 0) << "the run-up's release frame bowled a stood-down bowler";

  CommitBall& hook = *b.bowler->object().GetComponent<CommitBall>();
  hook.ThrowBall();
  Frames(2);
  EXPECT_EQ(thrown, 0);
  hook.DOThrowBall();
  Frames(2);
  EXPECT_EQ(thrown, 1);
}

struct AppealCase {
  const char* name;
  bool players_team_bats;
  bool no_ball;
  bool offer;
};

class Appeal : public DeliveryTest, public ::testing::WithParamInterface<AppealCase> {};

// Every leg-before is appealed and given: the ball finishes a second after the appeal starts, unless the
// player's own batsman is out on a legal ball, when the second-chance offer opens instead.
TEST_P(Appeal, ALegBeforeIsAppealedAndGivenASecondLater) {
  const AppealCase& c = GetParam();
  Bowling b = MakeBowling();
  InningsState::_1stTeamBat = c.players_team_bats;
  DeliveryEvents::NoBall = c.no_ball;
  BallData d;
  d.hitByPitch = d.hitByPlayer = d.LegBeforeWicket = true;
  MakeBall({9.0f, 0.3f, 0.0f}, d);
  BodyOf(*Ball::_ball).set_use_gravity(false);
  ASSERT_TRUE(RunUntil([&] { return b.bowler->appealing; }, 0.2f));
  const float appealed = Now();
  Frames(1);
  EXPECT_EQ(b.anim->state_name(), "appeal");
  Seconds(0.9f);
  EXPECT_TRUE(Ball::_ball);
  EXPECT_EQ(heard.offers, 0);
  Seconds(0.2f);
  EXPECT_EQ(heard.offers, c.offer ? 1 : 0);
  EXPECT_EQ(static_cast<bool>(Ball::_ball), c.offer);
  if (!c.offer) {
    ASSERT_EQ(heard.finished.size(), 1u);
    const std::vector<cricketeventType> given{cricketeventType::Out};
    const std::vector<cricketeventType> not_out{cricketeventType::NoBall, cricketeventType::NotOut};
    EXPECT_EQ(heard.events, c.no_ball ? not_out : given);
  }
  // One appeal at a time, over six seconds.
  RunUntil([&] { return !b.bowler->appealing; }, 7.0f);
  EXPECT_NEAR(Now() - appealed, 6.0f, 0.05f);
  EXPECT_EQ(heard.offers, c.offer ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Batsmen, Appeal,
                         ::testing::Values(AppealCase{"the_computers_batsman", false, false, false},
                                           AppealCase{"the_players_batsman_off_a_no_ball", true, true, false},
                                           AppealCase{"the_players_batsman_legal_ball", true, false, true}),
                         [](const ::testing::TestParamInfo<AppealCase>& info) { return std::string(info.param.name); });

// The bowler's reaction to each score event: a wicket is celebrated in one of the drawn celebrations, runs
// and extras disappoint, the rest leave him be.
TEST_F(DeliveryTest, TheBowlerCelebratesWicketsAndIsDisappointedByRunsAndExtras) {
  Bowling b = MakeBowling();
  const struct {
    cricketeventType event;
    const char* state;  // prefix of the state he plays
  } cases[] = {
      {cricketeventType::Out, "celebrate_"},        {cricketeventType::Six, "disappointment"},
      {cricketeventType::Four, "disappointment"},   {cricketeventType::NotOut, "disappointment"},
      {cricketeventType::NoBall, "disappointment"}, {cricketeventType::WideBall, "disappointment"},
      {cricketeventType::Miss, "ready"},            {cricketeventType::Fifty, "ready"},
  };
  bool spin = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // A fresh set starts him standing ready.
    spin = !spin;
    b.anim->SetAnimationSet(BowlerSet(spin ? "bowler_spin" : "bowler_fast"));
    Frames(1);
    ScoreEvents::OnHitEvent.Raise(c.event, 0.0f);
    Frames(1);
    EXPECT_EQ(std::string(b.anim->state_name()).rfind(c.state, 0), 0u) << b.anim->state_name();
  }
  // The celebration number is drawn from 1 to 7: every celebration of the sets comes up.
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) {
    b.bowler->show(cricketeventType::Out, 0.0f);
    drawn.insert(b.anim->GetInteger("C"));
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

// Walking back lasts between 2 and 3.5 s and is not restarted while it runs.
TEST_F(DeliveryTest, TheWalkBackLastsTwoToThreeAndAHalfSeconds) {
  Bowling b = MakeBowling();
  for (int i = 0; i < 20; ++i) {
    b.bowler->walkBack();
    ASSERT_TRUE(b.bowler->walkingBack);
    const float started = Now();
    Frames(1);
    EXPECT_EQ(b.anim->state_name(), "walk_back");
    Seconds(1.0f);
    const float into = b.anim->state_time();
    b.bowler->walkBack();
    Frames(1);
    EXPECT_GT(b.anim->state_time(), into) << "a second request restarted the walk";
    ASSERT_TRUE(RunUntil([&] { return !b.bowler->walkingBack; }, 3.0f));
    const float lasted = Now() - started;
    EXPECT_GE(lasted, 2.0f - 1e-3f);
    EXPECT_LE(lasted, 3.5f + kFrame + 1e-3f);
  }
}

// The record decides the arm and the set: a left-arm spinner is mirrored and plays the spin set, a
// right-arm quick is not and plays the fast one, however often he is re-read.
TEST_F(DeliveryTest, TheBowlersRecordSetsTheArmAndTheAnimationSet) {
  Bowling b = MakeBowling();
  CharacterStats& looks = b.bowler->object().AddComponent<CharacterStats>();
  auto player = std::make_shared<PlayerStats>();
  player->LeftSwing = 35.0f;
  player->RightSwing = 55.0f;
  player->bowlingForce = 320;
  looks._playerStats = player;
  world.FlushCreated();
  const struct {
    BowlerType type;
    bool mirrored;
    const char* set;
  } cases[] = {
      {BowlerType::RF, false, "bowler_fast"}, {BowlerType::LLS, true, "bowler_spin"},
      {BowlerType::LLS, true, "bowler_spin"}, {BowlerType::LF, true, "bowler_fast"},
      {BowlerType::ROS, false, "bowler_spin"}, {BowlerType::RF, false, "bowler_fast"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    player->_mBolwertype = c.type;
    b.bowler->CheckBowler();
    EXPECT_EQ(b.bowler->_mBolwertype, c.type);
    EXPECT_EQ(b.anim->transform().local_scale().x < 0.0f, c.mirrored);
    EXPECT_FLOAT_EQ(std::fabs(b.anim->transform().local_scale().x), 1.0f);
    EXPECT_EQ(b.anim->animation_set()->name, c.set);
    EXPECT_TRUE(b.bowler->_bowlerReady);
  }
  EXPECT_FLOAT_EQ(b.bowler->LeftSwing, 35.0f);
  EXPECT_FLOAT_EQ(b.bowler->RightSwing, 55.0f);
  EXPECT_FLOAT_EQ(b.bowler->_Power, 320.0f);
}

}  // namespace
}  // namespace delivery_test
