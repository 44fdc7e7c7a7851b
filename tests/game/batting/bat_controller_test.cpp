// The bat: the shot table, the markers a direction aims between, the hit itself, and the carry meter.
#include <algorithm>
#include <limits>

#include "batting_fixture.h"
#include "engine/ui/text.h"

namespace batting_test {
namespace {

using Shots = BatController::Shots;

// Checks the bat from the table outwards: first the ranges for a shot type and timing, then the
// aim and force drawn from them, then a physical ball meeting the swinging bat, and last the meter
// that shows how far a hit carries. HitDirection draws at random, so its tests repeat it 300 times
// and compare the extremes with the limits. Shot type and timing are static values shared with the
// batting controls and the batsman, and a test sets them before the draw that depends on them.
TEST(ShotTable, EachShotTypeAndTimingHasItsImpulseAndHeightRanges) {
  const struct {
    int type, timing;
    BatController::ShotRange expected;
  } cases[] = {
      {0, 0, {10, 30, 2, 10}},  {0, 1, {20, 45, 2, 4}},   {0, 2, {8, 25, 5, 10}},
      {1, 0, {20, 30, 2, 10}},  {1, 1, {50, 75, 3, 8}},   {1, 2, {30, 40, 2, 10}},
      {2, 0, {30, 40, 10, 15}}, {2, 1, {50, 80, 10, 25}}, {2, 2, {30, 50, 15, 30}},
      // Anything else plays as the lofted rows and as late.
      {7, 1, {50, 80, 10, 25}}, {-1, 0, {30, 40, 10, 15}}, {0, 5, {8, 25, 5, 10}}, {1, -3, {30, 40, 2, 10}},
  };
  for (const auto& c : cases) {
    // An unknown type with a known timing keeps that timing: (7, 1) reads the same row as (2, 1),
    // 50 to 80. An unknown timing keeps its type: (1, -3) reads the same row as (1, 2), 30 to 40.
    const BatController::ShotRange r = BatController::RangeFor(c.type, c.timing);
    EXPECT_EQ(r.force_min, c.expected.force_min) << c.type << "/" << c.timing;
    EXPECT_EQ(r.force_max, c.expected.force_max) << c.type << "/" << c.timing;
    EXPECT_EQ(r.height_min, c.expected.height_min) << c.type << "/" << c.timing;
    EXPECT_EQ(r.height_max, c.expected.height_max) << c.type << "/" << c.timing;
  }
}

// The striker is declared before the bat because the bat is built from him, and members are
// initialised in declaration order.
class BatTest : public BattingWorld {
 protected:
  BatTest() : striker(Batsman("Striker", BatsmanController::Striker)), bat(Bat(striker)) { world.FlushCreated(); }

  BatsmanController& striker;
  BatController& bat;
};

// The markers form a ring of nine, so the ends join: marker 8 aims between 7 and 0, and marker 0
// between 8 and 1. Two directions share marker 0, and a value outside the enumeration falls back
// to it as well.
TEST_F(BatTest, EachDirectionAimsBetweenTheTwoNeighboursOfItsMarker) {
  const struct {
    Shots shot;
    int marker, before, after;
  } cases[] = {
      {Shots::SquareLeg, 0, 8, 1}, {Shots::Point, 0, 8, 1},    {Shots::MidWicket, 1, 0, 2},
      {Shots::LongOn, 2, 1, 3},    {Shots::Straight, 3, 2, 4}, {Shots::LongOff, 4, 3, 5},
      {Shots::Cover, 5, 4, 6},     {Shots::ThirdMan, 6, 5, 7}, {Shots::Back, 7, 6, 8},
      {Shots::FineLeg, 8, 7, 0},   {static_cast<Shots>(42), 0, 8, 1},
  };
  for (const auto& c : cases) {
    bat._currentShot = c.shot;
    ASSERT_EQ(bat.currentShotIndex(), c.marker) << c.shot;
    const glm::vec3 p = MarkerPosition(c.before);
    const glm::vec3 q = MarkerPosition(c.after);
    float lo_x = std::numeric_limits<float>::max(), hi_x = -lo_x, lo_z = lo_x, hi_z = -lo_x;
    // With even draws, the chance that 300 of them all miss the outer twentieth at one end is 0.95
    // to the power 300, about 2 in 10 million, so the checks on the extremes do not fail by bad
    // luck.
    for (int i = 0; i < 300; ++i) {
      bat.HitDirection();
      const glm::vec3 aim = bat.aim_point();
      lo_x = std::min(lo_x, aim.x);
      hi_x = std::max(hi_x, aim.x);
      lo_z = std::min(lo_z, aim.z);
      hi_z = std::max(hi_z, aim.z);
      EXPECT_EQ(aim.y, bat._Shots[static_cast<std::size_t>(c.marker)]->transform().position().y)
          << "aimed at the chosen marker's new height";
    }
    // The draws fill the box the two neighbours span, and nothing outside it.
    const float span_x = std::fabs(p.x - q.x), span_z = std::fabs(p.z - q.z);
    // The extra millimetre keeps the check usable when two neighbours share a coordinate and the
    // span is zero.
    EXPECT_NEAR(lo_x, std::min(p.x, q.x), 0.05f * span_x + 1e-3f) << c.shot;
    EXPECT_NEAR(hi_x, std::max(p.x, q.x), 0.05f * span_x + 1e-3f) << c.shot;
    EXPECT_NEAR(lo_z, std::min(p.z, q.z), 0.05f * span_z + 1e-3f) << c.shot;
    EXPECT_NEAR(hi_z, std::max(p.z, q.z), 0.05f * span_z + 1e-3f) << c.shot;
  }
}

TEST_F(BatTest, TheImpulseAndTheHeightAreDrawnFromTheirRowOfTheTable) {
  bat._currentShot = Shots::Straight;
  const struct {
    int type, timing;
  } cases[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
  for (const auto& c : cases) {
    BattingUiManager::shotType = c.type;
    BatsmanController::Timing = c.timing;
    const BatController::ShotRange r = BatController::RangeFor(c.type, c.timing);
    float lo_f = 1e9f, hi_f = -1e9f, lo_h = 1e9f, hi_h = -1e9f;
    for (int i = 0; i < 300; ++i) {
      bat.HitDirection();
      // Straight is marker 3. The drawn height is written into that marker's own position, so it
      // has to be read back after each call, before the next draw replaces it.
      const float height = bat._Shots[3]->transform().position().y;
      lo_f = std::min(lo_f, bat.xforce);
      hi_f = std::max(hi_f, bat.xforce);
      lo_h = std::min(lo_h, height);
      hi_h = std::max(hi_h, height);
    }
    EXPECT_GE(lo_f, r.force_min);
    EXPECT_LE(hi_f, r.force_max);
    EXPECT_GE(lo_h, r.height_min);
    EXPECT_LE(hi_h, r.height_max);
    // The extremes must come within a twentieth of the range's ends, which a draw from too narrow
    // a range would miss. For row (2, 1) the lowest force must be under 51.5 and the highest over
    // 78.5.
    EXPECT_LT(lo_f, r.force_min + 0.05f * (r.force_max - r.force_min)) << c.type << "/" << c.timing;
    EXPECT_GT(hi_f, r.force_max - 0.05f * (r.force_max - r.force_min)) << c.type << "/" << c.timing;
    EXPECT_LT(lo_h, r.height_min + 0.05f * (r.height_max - r.height_min)) << c.type << "/" << c.timing;
    EXPECT_GT(hi_h, r.height_max - 0.05f * (r.height_max - r.height_min)) << c.type << "/" << c.timing;
    // The marker's ground position is left where it stands.
    EXPECT_FLOAT_EQ(bat._Shots[3]->transform().position().x, MarkerPosition(3).x);
    EXPECT_FLOAT_EQ(bat._Shots[3]->transform().position().z, MarkerPosition(3).z);
  }
}

// Both marker 8 and its neighbour 7 lie beyond a ring cut down to four, so the chosen index and
// the neighbour's index each have to be brought back into 0 to 3.
TEST_F(BatTest, ABatWithTooFewMarkersWrapsRoundInsteadOfReadingPastTheRing) {
  bat._Shots.resize(4);
  bat._currentShot = Shots::FineLeg;  // marker 8
  bat.HitDirection();
  EXPECT_GE(bat.xforce, 30.0f);
}

// ---- the hit ----

// A ball flying into the bat's volume along -x, at one metre a second per step of the physics.
class HitTest : public BatTest {
 protected:
  // The ball starts 2 m from the striker's mark on the negative x side and closes at 20 m/s, so it
  // arrives after about a tenth of a second. The pace given to MakeBall does not set this speed;
  // the body's velocity does.
  Ball& Bowl() {
    Ball& ball = MakeBall(kStrikerMark + glm::vec3(-2.0f, 1.0f, 0.0f), 120.0f);
    BodyOf(ball).set_velocity({20.0f, 0.0f, 0.0f});
    return ball;
  }
};

TEST_F(HitTest, ABallMeetingTheBatDuringTheSwingGetsOneImpulseTowardsTheAimPoint) {
  BattingUiManager::shotType = 1;
  BatsmanController::Timing = 1;
  bat._currentShot = Shots::Straight;
  world.FlushCreated();
  Frames(1);
  // The swing comes before the ball is made, because the bat's volume has to be on when the ball
  // gets there.
  striker.PlayShot();
  Ball& ball = Bowl();
  ASSERT_GT(FramesUntil([&] { return ball._balldata.hitbyBat; }, 30), 0);
  EXPECT_TRUE(bat.hitting);
  EXPECT_TRUE(BattingUiManager::ShowTimingText);
  // The impulse has gone on at the end of the contact's frame.
  const glm::vec3 v = BodyOf(ball).velocity();
  const glm::vec3 towards = glm::normalize(bat.aim_point() - bat._Reference->position());
  // Speed after contact must be impulse over mass alone. If the incoming 20 m/s were kept, or a
  // second impulse added, the result would leave the half metre per second allowed here.
  EXPECT_NEAR(glm::length(v), bat.xforce / BodyOf(ball).mass(), 0.5f);
  EXPECT_GT(glm::dot(glm::normalize(v), towards), 0.99f);
  EXPECT_TRUE(BodyOf(ball).use_gravity());
  EXPECT_GE(bat.xforce, 50.0f);
  EXPECT_LE(bat.xforce, 75.0f);
  Seconds(1.05f);
  EXPECT_FALSE(bat.hitting) << "ready for another hit a second later";
}

TEST_F(HitTest, TheBatIsLiveOnlyDuringTheSwing) {
  world.FlushCreated();
  Frames(1);
  Ball& ball = Bowl();
  Frames(30);
  EXPECT_FALSE(ball._balldata.hitbyBat) << "no swing, no contact";
  EXPECT_FALSE(bat.hitting);
}

TEST_F(HitTest, ABallThatHasStruckTheBodyIsNotHit) {
  world.FlushCreated();
  Frames(1);
  striker.PlayShot();
  Ball& ball = Bowl();
  // Marked before any frame runs, so the ball already counts as having struck the body when it
  // reaches the live bat.
  ball._balldata.hitByPlayer = true;
  Frames(30);
  EXPECT_FALSE(bat.hitting);
  EXPECT_FLOAT_EQ(BodyOf(ball).velocity().x, 20.0f) << "it flies on untouched by the bat";
}

// ---- the carry meter ----

class CarryTest : public BattingWorld {
 protected:
  CarryTest() {
    display = &world.CreateObject("SixDistance");
    display->SetActive(false);
    label = &world.CreateObject("SixDistanceText").AddComponent<engine::Text>();
  }
  // A ball just off the bat at the origin, carried along +x at 20 m/s by the test itself.
  Ball& Hit() {
    engine::SceneObject& o = world.CreateObject("Ball");
    o.set_tag("Ball");
    Ball& ball = o.AddComponent<Ball>();
    HitDistance& meter = o.AddComponent<HitDistance>();
    meter._g = display;
    meter.sixDistanceText = label;
    ball._balldata.hitbyBat = true;
    ball._bathitpos = {0.0f, 1.0f, 0.0f};
    world.FlushCreated();
    return ball;
  }
  // The ball is moved by hand before each frame, so its distance follows from the time: 0.65 s
  // gives about 13 m. Rounding the frame count avoids losing a frame when the division comes out
  // just under a whole number.
  void Carry(Ball& ball, float seconds) {
    for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
      ball.transform().Translate({20.0f * kFrame, 0.0f, 0.0f});
      Frames(1);
    }
  }

  engine::SceneObject* display = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(CarryTest, TheDistanceShowsFromTheSeventhTenthOfASecondAndHidesOnLanding) {
  Ball& ball = Hit();
  Carry(ball, 0.65f);
  EXPECT_FALSE(display->active_self()) << "not within the first 0.6 s";
  Carry(ball, 0.1f);
  EXPECT_TRUE(display->active_self());
  const glm::vec3 at = ball.transform().position();
  // Measured to a level two metres below the contact point at 1 m: (x, -2, z).
  EXPECT_NEAR(HitDistance::distance, std::sqrt(at.x * at.x + 4.0f), 20.0f * 0.1f + 0.1f);
  // The label drops the fraction instead of rounding: 15.9 would read "15m".
  EXPECT_EQ(label->text(), std::to_string(static_cast<int>(HitDistance::distance)) + "m");
  ball._balldata.hitbyGround = true;
  Carry(ball, 0.15f);
  EXPECT_FALSE(display->active_self());
}

TEST_F(CarryTest, AHitPickedUpWithinSixTenthsNeverShowsADistance) {
  Ball& ball = Hit();
  Carry(ball, 0.5f);
  ball._balldata.pickedUp = true;
  bool ever_shown = false;
  // Looking after every single frame catches a display that flashes up briefly, which one look at
  // the end would miss.
  for (int i = 0; i < 60; ++i) {
    Carry(ball, kFrame);
    ever_shown = ever_shown || display->active_self();
  }
  EXPECT_FALSE(ever_shown);
}

}  // namespace
}  // namespace batting_test
