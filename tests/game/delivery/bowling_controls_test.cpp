// The bowling controls: the set-up of each delivery for the player or the computer, the side, the swing and
// its arrow, the landing-spot joystick, the meter's no-ball reading, the controls after the Bowl action, the
// bowler turned fielder, the 21 s time-out and the computer's random choices.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "delivery_fixture.h"
#include "engine/camera/view_matrix.h"

namespace delivery_test {
namespace {

bool Shown(const engine::Component* c) { return c && c->object().active_in_hierarchy(); }
bool Shown(const engine::SceneObject* o) { return o && o->active_in_hierarchy(); }

// ---- set-up ----

struct SetUpCase {
  const char* name;
  bool computer;
  BowlingUiManager::bowlingSide side;
};

class SetUp : public DeliveryTest, public ::testing::WithParamInterface<SetUpCase> {};

// Each new delivery puts the bowler at his side's mark with the ball in his hand, resets the no-ball flag,
// the swing and the meter, and shows the player his controls: only the button for the other side, the
// slider, the field buttons, Bowl and the joystick. The computer gets none of those to press.
TEST_P(SetUp, ANewDeliveryResetsTheBowlerAndShowsTheControlsOfWhoeverBowls) {
  const SetUpCase& c = GetParam();
  Bowling b = MakeBowling();
  b.controls->BowlingAi = c.computer;
  b.controls->_bowlingside = c.side;
  b.fake_ball->SetActive(false);
  b.bowler->object().transform().set_position({0.0f, 0.0f, 0.0f});
  b.swing->SetValue(0.3f);
  DeliveryEvents::NoBall = true;
  for (engine::Button* button : {b.rtw, b.otw}) button->set_interactable(false);

  DeliveryEvents::OnNewBall.Raise();
  engine::SceneObject* mark = c.side == BowlingUiManager::RTW ? b.rtw_mark : b.otw_mark;
  EXPECT_LT(glm::distance(b.bowler->transform().position(), mark->transform().position()), 1e-4f);
  EXPECT_TRUE(Shown(b.fake_ball));
  Seconds(0.2f);

  EXPECT_FALSE(DeliveryEvents::NoBall);
  // Only the side the player plays shows its controls: the computer's aim, swing and meter stay its own.
  EXPECT_EQ(Shown(b.aim), !c.computer);
  EXPECT_EQ(Shown(b.meter), !c.computer);
  // The computer has already drawn its swing and stopped the meter at its reading.
  EXPECT_EQ(b.meter->object().GetComponent<SpeedMeterAnimation>()->enabled(), !c.computer);
  EXPECT_FLOAT_EQ(b.swing->value(), b.controls->swingvalue);
  if (!c.computer) {
    EXPECT_FLOAT_EQ(b.controls->swingvalue, 1.0f);
  }
  EXPECT_EQ(Shown(b.swing_group), !c.computer);
  EXPECT_TRUE(b.rtw->interactable());
  EXPECT_TRUE(b.otw->interactable());
  EXPECT_EQ(b.swing->interactable(), !c.computer);
  EXPECT_EQ(Shown(b.fielding_buttons), !c.computer);
  EXPECT_EQ(Shown(b.rtw), !c.computer && c.side == BowlingUiManager::OTW);
  EXPECT_EQ(Shown(b.otw), !c.computer && c.side == BowlingUiManager::RTW);
  if (!c.computer) {
    EXPECT_TRUE(Shown(b.bowl));
    EXPECT_TRUE(Shown(b.joystick));
  }
  EXPECT_EQ(b.controls->AiIsBusy, c.computer) << "the computer prepares its delivery as soon as it is set up";
}

INSTANTIATE_TEST_SUITE_P(
    Bowlers, SetUp,
    ::testing::Values(SetUpCase{"player_over_the_wicket", false, BowlingUiManager::OTW},
                      SetUpCase{"player_round_the_wicket", false, BowlingUiManager::RTW},
                      SetUpCase{"computer", true, BowlingUiManager::OTW}),
    [](const ::testing::TestParamInfo<SetUpCase>& info) { return std::string(info.param.name); });

// The side button moves the bowler and the batsmen at once; the pressed button stays until the next set-up,
// which shows the button for the other side.
TEST_F(DeliveryTest, ChangingSideMovesTheBowlerAndTheNextSetUpOffersTheOtherSide) {
  Bowling b = MakeBowling();
  int side_changes = 0;
  engine::Subscription heard_side = DeliveryEvents::OnSideChanged.Subscribe([&] { ++side_changes; });
  DeliveryEvents::OnNewBall.Raise();
  Seconds(0.2f);
  ASSERT_TRUE(Shown(b.rtw));
  ASSERT_FALSE(Shown(b.otw));

  EXPECT_TRUE(b.rtw->Click());
  EXPECT_EQ(b.controls->_bowlingside, BowlingUiManager::RTW);
  EXPECT_EQ(side_changes, 1);
  EXPECT_LT(glm::distance(b.bowler->transform().position(), b.rtw_mark->transform().position()), 1e-4f);
  EXPECT_TRUE(Shown(b.rtw));
  EXPECT_FALSE(Shown(b.otw));
  EXPECT_TRUE(b.rtw->Click());  // pressed again: back over the wicket
  EXPECT_EQ(b.controls->_bowlingside, BowlingUiManager::OTW);
  EXPECT_LT(glm::distance(b.bowler->transform().position(), b.otw_mark->transform().position()), 1e-4f);
  EXPECT_EQ(side_changes, 2);

  EXPECT_TRUE(b.rtw->Click());
  DeliveryEvents::OnNewBall.Raise();
  Seconds(0.2f);
  EXPECT_FALSE(Shown(b.rtw));
  EXPECT_TRUE(Shown(b.otw));
  EXPECT_LT(glm::distance(b.bowler->transform().position(), b.rtw_mark->transform().position()), 1e-4f);
}

// ---- swing ----

// The slider sets the bowler's swing every physics step (1 swings nowhere but keeps the direction) and the
// arrow on the landing spot leans with it, up to 30 degrees.
TEST_F(DeliveryTest, TheSwingSliderSetsTheBowlersSwingAndLeansTheArrow) {
  Bowling b = MakeBowling();
  const struct {
    float before, value;
    float intensity;
    BallSwing direction;
    float roll;  // degrees about the arrow's z axis
  } cases[] = {
      {1.0f, 0.0f, 1.0f, BallSwing::Left, 30.0f},   {1.0f, 0.5f, 0.5f, BallSwing::Left, 15.0f},
      {1.0f, 1.5f, 0.5f, BallSwing::Right, -15.0f}, {1.0f, 2.0f, 1.0f, BallSwing::Right, -30.0f},
      {0.5f, 1.0f, 0.0f, BallSwing::Left, 0.0f},    {1.5f, 1.0f, 0.0f, BallSwing::Right, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    b.swing->SetValue(c.before);
    Frames(3);
    b.swing->SetValue(c.value);
    Frames(3);
    EXPECT_FLOAT_EQ(b.bowler->_intensity, c.intensity);
    EXPECT_EQ(b.bowler->_balltype, c.direction);
    const glm::quat expected = engine::Transform::EulerToQuat({0.0f, 0.0f, c.roll});
    EXPECT_GT(std::fabs(glm::dot(b.arrow->transform().local_rotation(), expected)), 0.99999f);
  }
}

// ---- the landing spot ----

// The stick moves the marker the way the finger moves on the screen of the view the bowler aims through:
// right is right in the picture, up is up it, and both at the same speed on the screen (within a tenth: the
// view changes within a frame's move) although the pitch is foreshortened along its length.
TEST_F(DeliveryTest, TheStickMovesTheLandingSpotTheWayTheFingerMovesOnTheScreen) {
  Bowling b = MakeBowling();
  engine::SceneObject& eye = Object("BowlingView", {-17.0f, 6.0f, 0.0f});
  eye.transform().LookAt({5.0f, 0.0f, 0.0f});
  Pointer& pointer = *b.aim->GetComponent<Pointer>();
  pointer.view = &eye.transform();
  pointer.Speed = 2.0f;
  const auto on_screen = [&] {
    const glm::vec4 v = engine::ViewMatrixOf(eye.transform()) * glm::vec4(b.aim->transform().position(), 1.0f);
    return glm::vec2(v.x, v.y) / -v.z;
  };
  const struct {
    const char* name;
    glm::vec2 stick;
  } pushes[] = {{"right", {1, 0}}, {"left", {-1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};
  float moved_across = 0.0f;
  for (const auto& p : pushes) {
    SCOPED_TRACE(p.name);
    b.aim->transform().set_local_position({-0.25f, 0.0f, 0.0f});
    const glm::vec2 before = on_screen();
    engine::Input::SetVirtualAxis("Horizontal", p.stick.x);
    engine::Input::SetVirtualAxis("Vertical", p.stick.y);
    Frames(6);
    engine::Input::SetVirtualAxis("Horizontal", 0.0f);
    engine::Input::SetVirtualAxis("Vertical", 0.0f);
    const glm::vec2 moved = on_screen() - before;
    ASSERT_GT(glm::length(moved), 0.0f);
    // Within 3 degrees of the finger's direction.
    EXPECT_GT(glm::dot(glm::normalize(moved), p.stick), std::cos(glm::radians(3.0f)));
    if (p.stick.x != 0.0f) {
      moved_across = glm::length(moved);
    } else {
      EXPECT_NEAR(glm::length(moved), moved_across, 0.1f * moved_across);
    }
  }
  // Up the screen is further from the bowler: a fuller length.
  b.aim->transform().set_local_position({-0.25f, 0.0f, 0.0f});
  engine::Input::SetVirtualAxis("Vertical", 1.0f);
  Frames(6);
  engine::Input::SetVirtualAxis("Vertical", 0.0f);
  EXPECT_GT(b.aim->transform().local_position().x, -0.25f);
}

// Whatever the stick does, the marker never leaves its patch: held in a corner's direction it ends there.
// Without a view the picture is the one from behind the bowler.
TEST_F(DeliveryTest, TheJoystickKeepsTheLandingSpotWithinItsPatch) {
  Bowling b = MakeBowling();
  engine::Transform& spot = b.aim->transform();
  ASSERT_EQ(spot.local_position(), glm::vec3(-0.2f, 0.0f, 0.0f));
  const bool right_is_plus_z = [&] {
    const glm::quat towards_striker = engine::Transform::LookRotation({30.0f, -5.0f, 0.0f});
    const glm::vec4 v = engine::ViewMatrix({-30.0f, 5.0f, 0.0f}, towards_striker) * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    return v.x > 0.0f;
  }();
  const float right = right_is_plus_z ? 0.4f : -0.4f;  // the fixture's patch keeps world z's sign
  const struct {
    float h, v;
    glm::vec3 corner;
  } pushes[] = {
      {1.0f, 1.0f, {0.0f, 0.0f, right}},
      {-1.0f, -1.0f, {-0.5f, 0.0f, -right}},
      {1.0f, -1.0f, {-0.5f, 0.0f, right}},
      {-1.0f, 1.0f, {0.0f, 0.0f, -right}},
  };
  for (const auto& p : pushes) {
    SCOPED_TRACE(p.h * 10 + p.v);
    engine::Input::SetVirtualAxis("Horizontal", p.h);
    engine::Input::SetVirtualAxis("Vertical", p.v);
    Seconds(12.0f);
    EXPECT_EQ(spot.local_position(), p.corner);
  }
}

// ---- the meter and Bowl ----

// A reading above 0.67 makes the delivery a no-ball; 0.67 itself is legal.
TEST_F(DeliveryTest, AMeterReadingAboveSixtySevenHundredthsIsANoBall) {
  Bowling b = MakeBowling();
  const struct {
    float reading;
    bool no_ball;
  } cases[] = {{0.0f, false}, {0.5f, false}, {0.67f, false}, {0.6701f, true}, {0.68f, true}, {1.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reading);
    DeliveryEvents::NoBall = false;
    b.meter->set_fill_amount(c.reading);
    b.controls->DoBall();
    EXPECT_EQ(DeliveryEvents::NoBall, c.no_ball);
    EXPECT_FLOAT_EQ(b.bowler->_Power, c.reading);
  }
}

struct ExtraCase {
  const char* name;
  float reading;
  bool no_ball, wide;
  std::vector<cricketeventType> events;
};

class OneRunExtras : public DeliveryTest, public ::testing::WithParamInterface<ExtraCase> {};

// Bowled through an active wide volume to the keeper: a legal ball is a wide, a no-ball is not also a wide;
// either is worth a single, and scoring hears which.
TEST_P(OneRunExtras, ANoBallCarriesItsSingleAndIsNeverAlsoAWide) {
  const ExtraCase& c = GetParam();
  Bowling b = MakeBowling();
  Box("Pitch", {0.0f, -0.05f, 0.0f}, {24.0f, 0.1f, 3.0f}, false);
  Box("wideColliders", {14.0f, 0.4f, 0.0f}, {0.2f, 2.0f, 1.0f}, true);
  StandInKeeper({19.0f, 0.4f, 0.0f});
  ASSERT_NE(BowlAndRelease(b, c.reading), nullptr);
  ASSERT_TRUE(RunUntil([&] { return !heard.finished.empty(); }, 5.0f)) << "the ball never reached the keeper";
  const BallData& d = heard.finished[0];
  EXPECT_EQ(d._noBall, c.no_ball);
  EXPECT_EQ(d._wideball, c.wide);
  EXPECT_TRUE(d.hitByPitch);
  EXPECT_FALSE(d.hitbyBat);
  EXPECT_EQ(d._ScoreToAdd, 1);
  EXPECT_EQ(heard.events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, OneRunExtras,
    ::testing::Values(ExtraCase{"legal_at_the_limit_is_a_wide", 0.67f, false, true,
                                {cricketeventType::Miss, cricketeventType::WideBall}},
                      ExtraCase{"over_the_limit_is_a_no_ball", 0.68f, true, false,
                                {cricketeventType::Miss, cricketeventType::NoBall, cricketeventType::NotOut}}),
    [](const ::testing::TestParamInfo<ExtraCase>& info) { return std::string(info.param.name); });

// A delivery nobody plays pitches near the spot, swings on and is collected: a dot ball with no bat flags.
TEST_F(DeliveryTest, AnUnplayedDeliveryPitchesNearTheSpotAndIsCollectedAsADotBall) {
  Bowling b = MakeBowling();
  Box("Pitch", {0.0f, -0.05f, 0.0f}, {24.0f, 0.1f, 3.0f}, false);
  StandInKeeper({19.0f, 0.4f, 0.0f});
  const glm::vec3 spot = b.aim->transform().position();
  engine::SceneObject* ball_object = BowlAndRelease(b, 0.5f);
  ASSERT_NE(ball_object, nullptr);
  Ball& ball = *ball_object->GetComponent<Ball>();
  ASSERT_TRUE(RunUntil([&] { return ball._balldata.hitByPitch; }, 2.0f));
  // Within a frame's flight of the spot: the swing flight has already taken its first step from the bounce.
  EXPECT_LT(glm::distance(ball.transform().position(), spot), 1.0f);
  ASSERT_TRUE(RunUntil([&] { return !heard.finished.empty(); }, 3.0f));
  const BallData& d = heard.finished[0];
  EXPECT_TRUE(d.hitByKeeper);
  EXPECT_FALSE(d.hitbyBat || d.hitByPlayer || d.hitByWicket || d.hitbyBoundry || d._wideball || d._noBall);
  EXPECT_EQ(d._ScoreToAdd, 0);
  EXPECT_FLOAT_EQ(d._ballvelocity, 144.0f);
  EXPECT_EQ(heard.events, std::vector<cricketeventType>{cricketeventType::Miss});
  EXPECT_FALSE(Ball::_ball);
}

// After Bowl the controls go in steps: at once the side buttons stop answering, Bowl goes and the meter
// stops; 2 s on the spot, the field buttons and the joystick go; 6 s on the swing and the side buttons.
TEST_F(DeliveryTest, TheControlsGoInStepsAfterTheBowlAction) {
  Bowling b = MakeBowling();
  DeliveryEvents::OnNewBall.Raise();
  Seconds(0.2f);
  b.meter->object().GetComponent<SpeedMeterAnimation>()->set_enabled(true);
  Seconds(0.3f);
  EXPECT_TRUE(b.bowl->Click());
  const float reading = b.meter->fill_amount();
  EXPECT_FALSE(b.rtw->interactable());
  EXPECT_FALSE(Shown(b.bowl));
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(b.meter->fill_amount(), reading) << "the reading stays on the meter";
  EXPECT_TRUE(Shown(b.aim));
  EXPECT_TRUE(Shown(b.joystick));
  Seconds(0.2f);
  EXPECT_FALSE(Shown(b.aim));
  EXPECT_FALSE(Shown(b.joystick));
  EXPECT_FALSE(Shown(b.fielding_buttons));
  EXPECT_TRUE(Shown(b.swing_group));
  EXPECT_TRUE(Shown(b.rtw));
  Seconds(4.0f);
  EXPECT_FALSE(Shown(b.swing_group));
  EXPECT_FALSE(Shown(b.rtw));
  EXPECT_FALSE(Shown(b.otw));
}

// ---- the bowler in the field ----

// Once the ball is off the bat the bowler is stood down and fields with a reach of 15; the next delivery
// stops that fielder and stands him at his mark again.
TEST_F(DeliveryTest, OffTheBatTheBowlerFieldsUntilTheNextDelivery) {
  for (const bool training : {false, true}) {
    SCOPED_TRACE(training ? "in the nets" : "in a match");
    AppController::mode = training ? GameMode::Training : GameMode::QuickPlay;
    Bowling b = MakeBowling();
    BallData d;
    d.hitbyBat = true;
    Ball& ball = MakeBall({9.0f, 1.0f, 0.0f}, d);
    Frames(3);
    EXPECT_FALSE(b.bowler->enabled());
    EXPECT_FALSE(DeliveryEvents::canBall);
    EXPECT_EQ(b.anim->animation_set()->name, "fielder");
    EXPECT_EQ(b.fielder->enabled(), !training);
    if (!training) {
      EXPECT_FLOAT_EQ(b.fielder->Range, 15.0f);
      EXPECT_EQ(b.fielder->activations, 1) << "switched on once, however many steps the ball is in play";
    }
    bool chase_went_on = false;
    b.fielder->StartSequence([](bool* flag) -> engine::Sequence {
      co_await engine::Wait(1.0f);
      *flag = true;
    }(&chase_went_on));

    ball.object().Destroy();
    Frames(1);
    DeliveryEvents::OnNewBall.Raise();
    EXPECT_FALSE(b.fielder->enabled());
    EXPECT_TRUE(b.bowler->enabled());
    EXPECT_TRUE(DeliveryEvents::canBall);
    EXPECT_EQ(b.anim->animation_set()->name, "bowler_fast");
    Seconds(1.5f);
    EXPECT_FALSE(chase_went_on);
    for (engine::SceneObject* o : {&b.bowler->object(), &b.controls->object(), b.ball_template}) o->Destroy();
    Frames(1);
  }
}

// ---- the time-out ----

// A ball still in play 21 s after Bowl is removed and scored as it stands; the next delivery's Bowl replaces
// the time-out, so a later ball gets its own 21 s.
TEST_F(DeliveryTest, ABallStillInPlayTwentyOneSecondsAfterBowlIsRemoved) {
  Bowling b = MakeBowling();
  Ground(-0.5f);
  b.meter->set_fill_amount(0.5f);
  b.controls->DoBall();
  const float bowled = Now();
  int timed_out = 0;
  const engine::Subscription told = DeliveryEvents::OnBallTimedOut.Subscribe([&] { ++timed_out; });
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Ball::_ball); }, 4.0f));
  ASSERT_TRUE(RunUntil([] { return !Ball::_ball; }, 25.0f));
  EXPECT_NEAR(Now() - bowled, BowlingUiManager::kBallTimeOutSeconds, 2 * kFrame);
  EXPECT_EQ(timed_out, 1) << "the time-out says which ball it removed";
  ASSERT_EQ(heard.finished.size(), 1u);
  EXPECT_FALSE(heard.finished[0].ballFinished) << "removed by the time-out, not finished by play";

  // Two deliveries: the first ball is over early, the second bowled 10 s after the first Bowl.
  DeliveryEvents::OnNewBall.Raise();
  Seconds(1.0f);
  b.controls->DoBall();
  const float first = Now();
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Ball::_ball); }, 4.0f));
  Ball::_ball->object().Destroy();
  Seconds(5.0f);
  DeliveryEvents::OnNewBall.Raise();
  Seconds(4.0f);
  b.controls->DoBall();
  const float second = Now();
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Ball::_ball); }, 4.0f));
  RunUntil([&] { return Now() - first > BowlingUiManager::kBallTimeOutSeconds + 0.5f; }, 30.0f);
  EXPECT_TRUE(Ball::_ball) << "the first delivery's time-out removed the second ball";
  ASSERT_TRUE(RunUntil([] { return !Ball::_ball; }, 25.0f));
  EXPECT_NEAR(Now() - second, BowlingUiManager::kBallTimeOutSeconds, 2 * kFrame);
}

// ---- the computer ----

// The computer's delivery: swing from 0 to 2, a length from -0.4 to 0, a line outside off stump for either
// hand, a meter reading from 0.3 to 0.68, and Bowl 1 to 2 s later. Its Bowl press is its own: the button
// does nothing while the computer bowls.
TEST_F(DeliveryTest, TheComputerDrawsItsDeliveryWithinItsRanges) {
  Bowling b = MakeBowling();
  b.controls->BowlingAi = true;
  b.controls->BowlBtn();
  EXPECT_FALSE(b.bowler->busy);
  b.controls->_bowler = nullptr;  // what is drawn is what matters here, not the balls it would bowl

  struct Range {
    float lo, hi;
    float min = 1e9f, max = -1e9f;
    void Add(float v) {
      min = std::min(min, v);
      max = std::max(max, v);
    }
    // Within bounds and spread over most of them.
    void Check(const char* what) const {
      SCOPED_TRACE(what);
      EXPECT_GE(min, lo);
      EXPECT_LE(max, hi);
      EXPECT_LT(min, lo + 0.1f * (hi - lo));
      EXPECT_GT(max, hi - 0.1f * (hi - lo));
    }
  };
  for (const bool right_handed : {true, false}) {
    SCOPED_TRACE(right_handed ? "right-handed striker" : "left-handed striker");
    StrikerState::_strikerRightHanded = right_handed;
    Range swing{0.0f, 2.0f}, length{-0.4f, 0.0f}, line{right_handed ? -0.2f : -0.1f, right_handed ? 0.0f : 0.2f};
    Range reading{0.3f, 0.68f}, wait{1.0f, 2.0f + kFrame};
    for (int i = 0; i < 120; ++i) {
      const float started = Now();
      b.controls->StartSequence(b.controls->AiBall());
      ASSERT_TRUE(b.controls->AiIsBusy);
      swing.Add(b.controls->swingvalue);
      EXPECT_FLOAT_EQ(b.swing->value(), b.controls->swingvalue);
      const glm::vec3 spot = b.aim->transform().local_position();
      length.Add(spot.x);
      line.Add(spot.z);
      EXPECT_EQ(spot.y, 0.0f);
      reading.Add(b.meter->fill_amount());
      EXPECT_FALSE(b.meter->object().GetComponent<SpeedMeterAnimation>()->enabled());
      ASSERT_TRUE(RunUntil([&] { return !b.controls->AiIsBusy; }, 3.0f));
      wait.Add(Now() - started);
    }
    swing.Check("swing");
    length.Check("length");
    line.Check("line");
    reading.Check("meter");
    wait.Check("wait");
  }
}

// When the computer bowls from the start of an innings it draws its first delivery at once; the set-up that
// follows must not set the meter sweeping again, or its first ball is bowled at whatever the sweep shows
// (about half of them no-balls).
TEST_F(DeliveryTest, TheComputersFirstBallIsBowledAtTheReadingItDrew) {
  Bowling b = MakeBowling(450.0f, true);
  b.meter->object().GetComponent<SpeedMeterAnimation>()->rise_seconds = 1.0f;
  ASSERT_TRUE(b.controls->AiIsBusy);
  const float drawn = b.meter->fill_amount();
  const float swing = b.controls->swingvalue;
  DeliveryEvents::OnNewBall.Raise();
  ASSERT_TRUE(RunUntil([&] { return b.bowler->busy; }, 3.0f));
  EXPECT_FLOAT_EQ(b.bowler->_Power, drawn);
  EXPECT_EQ(DeliveryEvents::NoBall, drawn > BowlingUiManager::kNoBallReading);
  EXPECT_FLOAT_EQ(b.controls->swingvalue, swing);
}

// Set up for the computer, the bowler runs in 1 to 2 s after the set-up.
TEST_F(DeliveryTest, TheComputerRunsInOneToTwoSecondsAfterTheSetUp) {
  Bowling b = MakeBowling();
  b.controls->BowlingAi = true;
  for (int i = 0; i < 5; ++i) {
    DeliveryEvents::OnNewBall.Raise();
    const float set_up = Now();
    ASSERT_TRUE(RunUntil([&] { return b.bowler->busy; }, 3.0f));
    const float ran_in = Now() - set_up;
    EXPECT_GE(ran_in, 1.1f - 1e-3f);
    EXPECT_LE(ran_in, 2.1f + 2 * kFrame);
    ASSERT_TRUE(RunUntil([&] { return !b.bowler->busy; }, 5.0f));
    if (Ball* ball = Ball::_ball.get()) ball->object().Destroy();
  }
}

}  // namespace
}  // namespace delivery_test
