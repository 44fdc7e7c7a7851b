// What the ball writes down when it meets the wide volumes, the boundary and the stumps, and how such a
// delivery ends.
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "game/sound/commentator.h"
#include "delivery_fixture.h"

namespace delivery_test {
namespace {

bool Raised(const std::vector<cricketeventType>& events, cricketeventType e) {
  return std::find(events.begin(), events.end(), e) != events.end();
}

// ---- wides ----

struct WideCase {
  const char* name;
  bool near_volume_on;  // the volume on the side the ball passes
  bool far_volume_on;
  bool off_the_bat, off_the_body, no_ball;
  bool wide;
  int score;
};

class WideVolumes : public DeliveryTest, public ::testing::WithParamInterface<WideCase> {};

// The batting side switches on only the volume on the striker's hand side; a ball passing that one untouched
// is a wide worth one, and nothing else is.
TEST_P(WideVolumes, OnlyAnUntouchedLegalBallThroughTheActiveVolumeIsAWide) {
  const WideCase& c = GetParam();
  engine::SceneObject& near_side = Box("wideColliders", {12.0f, 0.5f, 0.7f}, {0.2f, 2.0f, 0.6f}, true);
  engine::SceneObject& far_side = Box("wideColliders", {12.0f, 0.5f, -0.7f}, {0.2f, 2.0f, 0.6f}, true);
  near_side.SetActive(c.near_volume_on);
  far_side.SetActive(c.far_volume_on);
  DeliveryEvents::NoBall = c.no_ball;
  BallData d;
  d.hitbyBat = c.off_the_bat;
  d.hitByPlayer = c.off_the_body;
  Ball& ball = MakeBall({0.0f, 1.0f, 0.7f}, d);
  BodyOf(ball).set_use_gravity(false);
  BodyOf(ball).set_velocity({25.0f, 0.0f, 0.0f});
  Seconds(1.0f);
  ASSERT_GT(ball.transform().position().x, 13.0f);
  EXPECT_EQ(ball._balldata._wideball, c.wide);
  EXPECT_EQ(ball._balldata._ScoreToAdd, c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, WideVolumes,
    ::testing::Values(WideCase{"through_the_active_volume", true, false, false, false, false, true, 1},
                      WideCase{"past_the_volume_left_off", false, true, false, false, false, false, 0},
                      WideCase{"off_the_bat", true, false, true, false, false, false, 0},
                      WideCase{"off_the_body", true, false, false, true, false, false, 0},
                      WideCase{"a_no_ball_keeps_its_own_single", true, false, false, false, true, false, 1}),
    [](const ::testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

// ---- the boundary ----

struct BoundaryCase {
  const char* name;
  bool off_the_bat;
  glm::vec3 velocity;
  int runs_run;  // completed while the ball was in play
  int score;
  bool grounded;  // touched the ground inside the rope
  bool six;
};

class Boundary : public DeliveryTest, public ::testing::WithParamInterface<BoundaryCase> {};

// Over the rope on the full off the bat is six; along the ground, or without the bat at all, four. The ball
// finishes a second after the crossing and scoring hears the six or four with the carry.
TEST_P(Boundary, CrossingTheRopeScoresSixOnTheFullOffTheBatAndFourOtherwise) {
  const BoundaryCase& c = GetParam();
  Ground(0.0f, {0.2f, 0.3f});
  Box("Boundry", {0.0f, 10.0f, 0.0f}, {30.0f, 40.0f, 30.0f}, true);
  if (c.off_the_bat) Box("Bat", {0.0f, 1.0f, 0.0f}, {0.3f, 0.3f, 0.3f}, true);
  Ball& ball = MakeBall({0.0f, 1.0f, 0.0f});
  BodyOf(ball).set_velocity(c.velocity);
  ball._balldata.runningScore = c.runs_run;

  ASSERT_TRUE(RunUntil([&] { return ball._balldata.hitbyBoundry; }, 4.0f)) << "the ball never left the field";
  const float crossed = Now();
  EXPECT_TRUE(CrowdState::onHitBoundary);
  EXPECT_EQ(ball._balldata.hitbyBat, c.off_the_bat);
  EXPECT_EQ(ball._balldata.hitbyGround, c.grounded);
  const int grounded_hits = ball._balldata.groundhits;
  EXPECT_EQ(grounded_hits > 0, c.grounded);

  ASSERT_TRUE(RunUntil([] { return !Ball::_ball; }, 2.0f));
  EXPECT_NEAR(Now() - crossed, 1.0f, 0.05f);
  ASSERT_EQ(heard.finished.size(), 1u);
  const BallData& d = heard.finished[0];
  EXPECT_EQ(d._ScoreToAdd, c.score);
  EXPECT_EQ(d.RunsOfBall(), c.score) << "runs completed before a boundary do not count";
  // Landings beyond the rope are measured, never counted as ground hits.
  EXPECT_EQ(d.groundhits, grounded_hits);
  EXPECT_EQ(Raised(heard.events, cricketeventType::Six), c.six);
  EXPECT_EQ(Raised(heard.events, cricketeventType::Four), !c.six);
  if (c.off_the_bat) {
    // The carry: from the bat to the first landing, inside the rope for a four, beyond it for a six.
    EXPECT_GT(d._groundHitDistance, c.grounded ? 4.0f : 20.0f);
    EXPECT_LT(d._groundHitDistance, c.grounded ? 15.0f : 50.0f);
  }
  if (c.six) {
    const auto six = std::find(heard.events.begin(), heard.events.end(), cricketeventType::Six);
    const std::size_t at = static_cast<std::size_t>(six - heard.events.begin());
    EXPECT_FLOAT_EQ(heard.distances[at], d._groundHitDistance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, Boundary,
    ::testing::Values(BoundaryCase{"over_the_rope_on_the_full", true, {30.0f, 5.0f, 0.0f}, 0, 6, false, true},
                      BoundaryCase{"bounced_inside_the_rope", true, {12.0f, 2.0f, 0.0f}, 0, 4, true, false},
                      BoundaryCase{"off_the_pad_on_the_full", false, {30.0f, 5.0f, 0.0f}, 0, 4, false, false},
                      BoundaryCase{"six_with_two_run_meanwhile", true, {30.0f, 5.0f, 0.0f}, 2, 6, false, true}),
    [](const ::testing::TestParamInfo<BoundaryCase>& info) { return std::string(info.param.name); });

// The six is said when the picture shows it: never while the ball is still in the air beyond the rope, but where
// it comes down there, or (one that comes down out of sight, after the ball is finished) as it is scored.
TEST_F(DeliveryTest, TheSixIsSaidWhenTheBallComesDownBeyondTheRopeOrAsItIsScored) {
  world.GetSystem<engine::AudioSystem>().SetBackend(std::make_unique<engine::SilentAudioBackend>());
  engine::SceneObject& booth = Object("Commentator", {0.0f, 0.0f, 0.0f});
  engine::AudioSource& source = booth.AddComponent<engine::AudioSource>();
  Commentator& voice = booth.AddComponent<Commentator>();
  voice._ac = &source;
  Commentry lines;
  lines._six.push_back(engine::MakeClip("six", 2.0));
  lines._four.push_back(engine::MakeClip("four", 2.0));
  voice._commentry = {lines};
  world.FlushCreated();
  ASSERT_EQ(Commentator::_instance, &voice);
  const auto said = [&] { return source.is_playing() && source.clip()->name() == "six"; };

  Ground(0.0f, {0.2f, 0.3f});
  Box("Boundry", {0.0f, 10.0f, 0.0f}, {30.0f, 40.0f, 30.0f}, true);
  Box("Bat", {0.0f, 1.0f, 0.0f}, {0.3f, 0.3f, 0.3f}, true);
  const struct {
    const char* name;
    glm::vec3 velocity;
    bool lands_before_the_finish;  // 35 m out after 1.2 s; 70 m out after 2.5 s
  } shots[] = {{"comes down beyond the rope", {30.0f, 5.0f, 0.0f}, true},
               {"comes down after the ball is finished", {28.0f, 12.0f, 0.0f}, false}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.name);
    source.Stop();
    heard.events.clear();
    Ball& ball = MakeBall({0.0f, 1.0f, 0.0f});
    BodyOf(ball).set_velocity(shot.velocity);
    ASSERT_TRUE(RunUntil([&] { return ball._balldata.hitbyBoundry; }, 4.0f));
    EXPECT_GT(ball.transform().position().y, 1.0f) << "in the air over the rope";
    bool early = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!Ball::_ball) return true;
          early = early || (said() && ball._balldata._groundHitDistance <= 0.0f);
          return ball._balldata._groundHitDistance > 0.0f;
        },
        2.0f));
    EXPECT_FALSE(early) << "said while the ball was still in the air";
    EXPECT_EQ(Ball::_ball == nullptr, !shot.lands_before_the_finish);
    if (shot.lands_before_the_finish) {
      EXPECT_TRUE(said()) << "said where it came down";
    }
    ASSERT_TRUE(RunUntil([] { return !Ball::_ball; }, 2.0f));
    EXPECT_TRUE(said()) << "said by the time it is scored";
    EXPECT_TRUE(Raised(heard.events, cricketeventType::Six));
  }
}

// ---- the stumps ----

struct StumpsCase {
  const char* name;
  bool players_team_bats;
  bool no_ball;
  bool offer;  // the second-chance offer decides the end instead
  std::vector<cricketeventType> events;
};

class Stumps : public DeliveryTest, public ::testing::WithParamInterface<StumpsCase> {};

// A ball into the stumps knocks them and is out: the player's own batsman on a legal ball gets the
// second-chance offer, every other ball finishes a second later; a no-ball is never out.
TEST_P(Stumps, ABallIntoTheStumpsKnocksThemAndEndsTheDelivery) {
  const StumpsCase& c = GetParam();
  InningsState::_1stTeamBat = c.players_team_bats;
  DeliveryEvents::NoBall = c.no_ball;
  Ground();
  engine::SceneObject& stump = Box("Wicket", {10.0f, 0.355f, 0.0f}, {0.04f, 0.71f, 0.04f}, false);
  engine::RigidBody& stump_body = stump.AddComponent<engine::RigidBody>();
  stump_body.set_mass(0.5f);
  Ball& ball = MakeBall({5.0f, 0.3f, 0.0f});
  ball.transform().set_euler_angles({0, 90, 0});  // facing down the pitch, as a delivery does
  BodyOf(ball).set_use_gravity(false);
  BodyOf(ball).set_velocity({20.0f, 0.0f, 0.0f});

  ASSERT_TRUE(RunUntil([&] { return ball._balldata.hitByWicket; }, 1.0f));
  const float struck = Now();
  EXPECT_TRUE(BodyOf(ball).use_gravity());
  Frames(3);
  EXPECT_GT(stump_body.velocity().x, 1.0f) << "the stump was not knocked down the pitch";
  EXPECT_EQ(heard.offers, c.offer ? 1 : 0);

  if (c.offer) {
    Seconds(2.0f);
    EXPECT_TRUE(Ball::_ball) << "the offer, not the ball, decides this delivery's end";
    EXPECT_FALSE(ball._balldata.ballFinished);
    return;
  }
  ASSERT_TRUE(RunUntil([] { return !Ball::_ball; }, 2.0f));
  EXPECT_NEAR(Now() - struck, 1.0f, 0.05f);
  ASSERT_EQ(heard.finished.size(), 1u);
  EXPECT_EQ(heard.events, c.events);
  EXPECT_EQ(heard.finished[0]._ScoreToAdd, c.no_ball ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Batsmen, Stumps,
    ::testing::Values(StumpsCase{"the_computers_batsman", false, false, false, {cricketeventType::Out}},
                      StumpsCase{"the_players_batsman_legal_ball", true, false, true, {}},
                      StumpsCase{"the_players_batsman_off_a_no_ball", true, true, false,
                                 {cricketeventType::NoBall, cricketeventType::NotOut}}),
    [](const ::testing::TestParamInfo<StumpsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace delivery_test
