// The batting controls: the timing clock, the swipe and its threshold, and the computer's batting.
#include <map>
#include <optional>

#include "batting_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace batting_test {
namespace {

using Shots = BatController::Shots;

// The rows sit on both sides of each edge: 0.49 gives 0 and 0.5 gives 1, while 1.19 gives 1 and
// 1.2 gives 2. The lower bound therefore belongs to the perfect window and the upper one does not.
TEST(TimingClass, ThePerfectWindowRunsFromHalfASecondToJustUnder1point2) {
  const struct {
    float seconds;
    int expected;
  } cases[] = {{0.0f, 0}, {0.49f, 0}, {0.5f, 1}, {0.9f, 1}, {1.19f, 1}, {1.2f, 2}, {1.5f, 2}, {4.0f, 2}};
  for (const auto& c : cases) EXPECT_EQ(BattingUiManager::TimingClass(c.seconds), c.expected) << c.seconds;
}

// The angle counts in half turns, so 1 and -1 are the same direction and both give Cover. Each
// direction is centred on a multiple of 0.25 and reaches 0.125 to either side: 0.124 is still
// SquareLeg and 0.126 is already FineLeg. The borders, odd multiples of 0.125, are exact as
// floats, so the rows without a direction hit them precisely.
TEST(SwipeDirection, EachEighthOfTheCirclePicksItsDirectionAndTheBordersPickNone) {
  const struct {
    float a;
    std::optional<Shots> expected;
  } cases[] = {
      {0.0f, Shots::SquareLeg},   {0.25f, Shots::FineLeg},   {0.5f, Shots::Back},      {0.75f, Shots::ThirdMan},
      {1.0f, Shots::Cover},       {-1.0f, Shots::Cover},     {-0.75f, Shots::LongOff}, {-0.5f, Shots::Straight},
      {-0.25f, Shots::LongOn},    {0.124f, Shots::SquareLeg}, {0.126f, Shots::FineLeg}, {-0.874f, Shots::LongOff},
      {-0.876f, Shots::Cover},    {0.125f, std::nullopt},    {-0.125f, std::nullopt},  {0.375f, std::nullopt},
      {-0.375f, std::nullopt},    {0.625f, std::nullopt},    {-0.625f, std::nullopt},  {0.875f, std::nullopt},
      {-0.875f, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BattingUiManager::SwipeDirection(c.a), c.expected) << "a = " << c.a;
}

// The player's crease: a striker with his bat, the controls, and a finger.
class SwipeTest : public BattingWorld {
 protected:
  SwipeTest() : striker(Batsman("Striker", BatsmanController::Striker)), bat(Bat(striker)), ui(Controls(false)) {
    world.FlushCreated();
    Frames(1);
  }

  // A tap anywhere (a selector, say) lifts the finger once, which arms the next swipe.
  void Arm() {
    input.Tap(100, 100);
    Frames(2);
  }
  // Puts the finger down, then drags it by (dx, dy) and holds it there; true if a shot was played by then.
  bool Drag(float dx, float dy) {
    // The press gets a frame of its own, so that the start point is read before the finger moves.
    // The shot is checked before the lift, and a swing left over from an earlier drag would also
    // read as true, which is why the tests call SwingOut between drags.
    input.Press(800, 500);
    Frames(1);
    input.Drag(800 + dx, 500 + dy);
    Frames(1);
    return striker.hitting;
  }
  void Lift() {
    input.Release();
    Frames(1);
  }
  // Lets a swing run out so the next one can start.
  void SwingOut() { Seconds(2.0f); }

  // Members are built in this order: the scripted input exists before the controls are created,
  // and striker must come before bat because Bat(striker) takes it.
  engine::ScriptedInput input;
  BatsmanController& striker;
  BatController& bat;
  BattingUiManager& ui;
};

// The same mapping as in SwipeDirection, now from screen pixels: a drag of (100, 100) is an eighth
// of a turn, 0.25 in half turns, and so FineLeg, while (0, -100) is -0.5 and so Straight.
TEST_F(SwipeTest, TheDragsDirectionOnScreenPicksTheFieldDirection) {
  const struct {
    float dx, dy;
    Shots expected;
  } cases[] = {
      {100, 0, Shots::SquareLeg}, {100, 100, Shots::FineLeg},  {0, 100, Shots::Back},    {-100, 100, Shots::ThirdMan},
      {-100, 0, Shots::Cover},    {-100, -100, Shots::LongOff}, {0, -100, Shots::Straight}, {100, -100, Shots::LongOn},
  };
  for (const auto& c : cases) {
    // MidWicket is none of the expected shots, so a drag that leaves the shot unchanged cannot
    // pass.
    bat._currentShot = Shots::MidWicket;
    Arm();
    EXPECT_TRUE(Drag(c.dx, c.dy)) << c.dx << ", " << c.dy;
    EXPECT_EQ(bat._currentShot, c.expected) << c.dx << ", " << c.dy;
    Lift();
    SwingOut();
  }
}

TEST_F(SwipeTest, ADragFiresOnlyBeyondTheThresholdOnEitherAxisAndWithoutWaitingForTheLift) {
  // The rows below are built around this value; if it changed, their 54 and 55 would no longer lie
  // on the two sides of the threshold.
  ASSERT_EQ(ui.dragDistance, 54.0f) << "five percent of a 1080-pixel screen";
  // Each axis is compared on its own and must exceed 54: (54, 54) is about 76 pixels long and
  // still does not fire, while (20, 55) fires on its second axis alone.
  const struct {
    float dx, dy;
    bool fires;
  } cases[] = {{54, 0, false}, {0, -54, false}, {54, 54, false}, {-54, 53, false},
               {55, 0, true},  {0, -55, true},  {-55, 10, true}, {20, 55, true}};
  for (const auto& c : cases) {
    Arm();
    EXPECT_EQ(Drag(c.dx, c.dy), c.fires) << c.dx << ", " << c.dy;
    Lift();
    SwingOut();
  }
}

TEST_F(SwipeTest, AfterASwipeTheFingerMustBeLiftedOnceBeforeTheNextOne) {
  // Uses no Arm before this drag on purpose: the fixture has not seen a lift yet, and the Lift
  // below is what arms the second drag.
  EXPECT_FALSE(Drag(0, 100)) << "nothing has armed the very first swipe";
  Lift();
  EXPECT_TRUE(Drag(0, 100));
  SwingOut();
  // The new point lies 200 pixels on the other side of the start, which would be Straight if it
  // counted, so the shot still being Back shows that nothing was taken.
  input.Drag(800, 300);  // still down: dragging on takes no second shot
  Frames(1);
  EXPECT_FALSE(striker.hitting);
  EXPECT_EQ(bat._currentShot, Shots::Back);
  Lift();
  EXPECT_TRUE(Drag(-100, 0));
  EXPECT_EQ(bat._currentShot, Shots::Cover);
}

TEST_F(SwipeTest, SwipesAreIgnoredWhileTheComputerBatsOrOnceTheBallHasMetBatOrBody) {
  // One row for each condition that blocks a swipe, with the other two off, so that a failure
  // points at a single condition.
  const struct {
    const char* name;
    bool computer;
    bool bat_flag;
    bool body_flag;
  } cases[] = {{"computer bats", true, false, false}, {"off the bat", false, true, false}, {"off the body", false, false, true}};
  for (const auto& c : cases) {
    ui.BattingAi = c.computer;
    Ball& ball = MakeBall();
    ball._balldata.hitbyBat = c.bat_flag;
    ball._balldata.hitByPlayer = c.body_flag;
    // Without arming, the drag would be ignored for want of a lift, and the row would pass
    // whatever its flag did.
    Arm();
    EXPECT_FALSE(Drag(0, 100)) << c.name;
    Lift();
    ball.object().Destroy();
    Frames(1);
  }
}

TEST_F(SwipeTest, ASwipeIsTimedFromTheReleaseEarlyPerfectOrLate) {
  const struct {
    float after;
    int timing;
    bool played;  // an early swing leaves the timing bar running
  } cases[] = {{0.3f, 0, false}, {0.7f, 1, true}, {1.1f, 1, true}, {1.35f, 2, true}, {2.5f, 2, true}};
  for (const auto& c : cases) {
    // Arming takes two frames, so it comes before the release and does not count towards the time
    // of the swipe.
    Arm();
    DeliveryEvents::OnThrowBall.Raise();
    // For the row at 0.3 the wait is 0.3 less two frames, and the drag's own two frames bring the
    // swipe to 0.3, which is below 0.5 and so early.
    Seconds(c.after - 2 * kFrame);  // the drag below takes two frames
    ASSERT_TRUE(Drag(0, 100)) << c.after;
    EXPECT_EQ(BatsmanController::Timing, c.timing) << c.after;
    EXPECT_EQ(ui.shotplayed, c.played) << c.after;
    Lift();
    Seconds(7.0f);  // the window and its run calls are over
  }
}

// ---- the computer ----

class ComputerBattingTest : public BattingWorld {
 protected:
  // The landing spot goes into a static shared by the whole program, so it is set before any
  // delivery is raised. Tests move this object to choose where the ball lands.
  ComputerBattingTest() : striker(Batsman("Striker", BatsmanController::Striker)), bat(Bat(striker)), ui(Controls(true)) {
    aim = &world.CreateObject("LandingSpot");
    DeliveryEvents::sBowlingAim = aim;
    world.FlushCreated();
    Frames(1);
  }

  // Releases a ball shown at `speed`, `gap` metres short of the bat and coming at it at `approach` metres a
  // second (a ball already past the bat by default), and returns how long after the release the striker swung.
  float SwingsAfter(float speed, float gap = -3.0f, float approach = 0.0f) {
    Ball& ball = MakeBall(bat.ContactPoint() - glm::vec3(gap, 0.0f, 0.0f), speed);
    DeliveryEvents::OnThrowBall.Raise();
    int frames = -1;
    for (int i = 1; i <= 600; ++i) {
      ball.transform().Translate({approach * kFrame, 0.0f, 0.0f});
      world.Step(kFrame);
      if (striker.hitting) {
        frames = i;
        break;
      }
    }
    ball.object().Destroy();
    Seconds(7.0f);
    return frames < 0 ? -1.0f : frames * kFrame;
  }

  BatsmanController& striker;
  BatController& bat;
  BattingUiManager& ui;
  engine::SceneObject* aim = nullptr;
};

// The computer reacts no sooner than its reaction time and a delay that shrinks with the ball's speed, and,
// since the bat meets the ball only as it comes through the line, no sooner than the ball is that swing's
// lead from the bat: it watches the ball in as a person does.
TEST_F(ComputerBattingTest, ItSwingsAfterItsReactionAndAsTheBallComesWithinItsSwing) {
  striker.contactFrom = 0.1f;
  striker.contactTo = 0.6f;  // at 130 km/h the bat is halfway through the line 0.376 s into the swing
  const struct {
    float speed, gap, approach;
    float expected;
  } cases[] = {
      {60.0f, -3.0f, 0.0f, 0.3f + (1.0f - 60.0f / 120.0f) / 1.8f},  // about 0.58 s
      {96.0f, -3.0f, 0.0f, 0.3f + (1.0f - 96.0f / 120.0f) / 1.8f},  // about 0.41 s
      {130.0f, -3.0f, 0.0f, 0.3f + kFrame},                          // too fast to wait for: the next frame
      {130.0f, 12.0f, 10.0f, 1.2f - 0.376f},                         // the ball 1.2 s away: it waits for it
      {130.0f, 4.0f, 10.0f, 0.3f + kFrame},                          // already close: the reaction decides
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SwingsAfter(c.speed, c.gap, c.approach), c.expected, 2 * kFrame) << c.speed << " km/h, " << c.gap;
    EXPECT_EQ(BatsmanController::Timing, 1) << "the computer always times it perfectly";
  }
}

TEST_F(ComputerBattingTest, ItsShotTypeFollowsTheRunRatesAndItsDirectionTheLandingSpot) {
  const struct {
    float ai_rate, required_rate, spot_x;
    std::vector<int> shares;  // of shot types 0, 1, 2, out of 90 deliveries, within 12
    std::vector<Shots> directions;
  } cases[] = {
      {8.0f, 6.0f, 0.0f, {0, 45, 45}, BattingUiManager::AiDirections(0.0f)},
      {26.0f, 6.0f, -0.2f, {0, 45, 45}, BattingUiManager::AiDirections(-0.2f)},  // exactly 20 ahead: still even
      {30.0f, 6.0f, -0.4f, {15, 15, 60}, BattingUiManager::AiDirections(-0.4f)},
  };
  for (const auto& c : cases) {
    BattingRates::AiRate = c.ai_rate;
    BattingRates::RequiredRate = c.required_rate;
    aim->transform().set_local_position({c.spot_x, 0.0f, 0.0f});
    std::vector<int> counts(3, 0);
    std::map<Shots, int> seen;
    for (int i = 0; i < 90; ++i) {
      Ball& ball = MakeBall(bat.ContactPoint() + glm::vec3(3.0f, 0.0f, 0.0f), 130.0f);  // past the bat: no wait
      DeliveryEvents::OnThrowBall.Raise();
      ASSERT_GT(FramesUntil([this] { return striker.hitting; }), 0);
      ASSERT_GE(BattingUiManager::shotType, 0);
      ASSERT_LE(BattingUiManager::shotType, 2);
      ++counts[static_cast<std::size_t>(BattingUiManager::shotType)];
      ++seen[bat._currentShot];
      ball.object().Destroy();
      Seconds(1.8f);  // the swing is over; the next release closes this window
    }
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(counts[k], c.shares[k], 12) << "type " << k << " at rate " << c.ai_rate;
    EXPECT_EQ(seen.size(), c.directions.size()) << "every direction of the spot comes up";
    for (const auto& [shot, n] : seen) {
      EXPECT_NE(std::find(c.directions.begin(), c.directions.end(), shot), c.directions.end()) << shot;
    }
  }
}

TEST(AiDirections, TheLandingSpotsLengthPicksTheSetOfDirections) {
  using V = std::vector<Shots>;
  EXPECT_EQ(BattingUiManager::AiDirections(-0.15f), (V{Shots::SquareLeg, Shots::Cover, Shots::Back, Shots::LongOn, Shots::LongOff}));
  EXPECT_EQ(BattingUiManager::AiDirections(-0.16f), (V{Shots::LongOn, Shots::Straight, Shots::LongOff}));
  EXPECT_EQ(BattingUiManager::AiDirections(-0.3f), (V{Shots::LongOn, Shots::Straight, Shots::LongOff}));
  EXPECT_EQ(BattingUiManager::AiDirections(-0.31f), (V{Shots::LongOn, Shots::LongOff, Shots::ThirdMan, Shots::FineLeg}));
}

// ---- the panel around the delivery ----

class PanelTest : public BattingWorld {
 protected:
  // The controls' fields are filled before the first frame runs, so that they never run half
  // wired. The slider is in seconds, and _shotSelect holds one image for each shot type, with the
  // type as its index.
  PanelTest() : striker(Batsman("Striker", BatsmanController::Striker)), ui(Controls(false)) {
    panel = &world.CreateObject("BattingControls");
    hint = &world.CreateObject("Hint");
    left_wide = &world.CreateObject("LeftWide");
    right_wide = &world.CreateObject("RightWide");
    ui._BattingControls = panel;
    ui._battingTutorial = hint;
    ui._leftWideCollider = left_wide;
    ui._rightWideCollider = right_wide;
    ui._timingSlider = &world.CreateObject("TimingBar").AddComponent<engine::Slider>();
    ui._timingSlider->SetRange(0.0f, 1.5f);
    ui._TimingText = &world.CreateObject("TimingText").AddComponent<engine::Text>();
    for (int i = 0; i < 3; ++i) ui._shotSelect.push_back(&world.CreateObject("Select").AddComponent<engine::Image>());
    hint->SetActive(false);
    world.FlushCreated();
    Frames(1);
  }

  BatsmanController& striker;
  BattingUiManager& ui;
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* hint = nullptr;
  engine::SceneObject* left_wide = nullptr;
  engine::SceneObject* right_wide = nullptr;
};

// Selecting a type must also switch off the one before it, which is why both slots are checked
// before and after the toggle.
TEST_F(PanelTest, TheSelectorsHighlightOneShotTypeStartingWithTheLoftedOne) {
  EXPECT_EQ(BattingUiManager::shotType, 2);
  EXPECT_FALSE(ui._shotSelect[0]->object().active_self());
  EXPECT_TRUE(ui._shotSelect[2]->object().active_self());
  ui.ToggleShot(0);
  EXPECT_EQ(BattingUiManager::shotType, 0);
  EXPECT_TRUE(ui._shotSelect[0]->object().active_self());
  EXPECT_FALSE(ui._shotSelect[2]->object().active_self());
}

TEST_F(PanelTest, ThePanelShowsForThePlayerAndTheHintOnlyForTheFirstThreeDeliveries) {
  int hints = 0;
  for (int i = 0; i < 5; ++i) {
    // Hidden again before each delivery, so that an active hint was shown by this delivery and not
    // left over from the last one.
    hint->SetActive(false);
    DeliveryEvents::OnNewBall.Raise();
    EXPECT_TRUE(panel->active_self());
    hints += hint->active_self();
  }
  EXPECT_EQ(hints, 3);
  // The loop leaves the panel showing, so finding it hidden proves that the new ball switched it
  // off.
  ui.BattingAi = true;
  DeliveryEvents::OnNewBall.Raise();
  EXPECT_FALSE(panel->active_self()) << "the computer bats without a panel";
}

TEST_F(PanelTest, TheReleaseLeavesOnlyTheWideLineOfTheStrikersHandLive) {
  // The third row returns to the right hand to show that a wide line switched off by one delivery
  // is switched on again by a later one.
  const struct {
    BatsmanType hand;
    bool right_live;
  } cases[] = {{BatsmanType::Right, true}, {BatsmanType::Left, false}, {BatsmanType::Right, true}};
  for (const auto& c : cases) {
    striker._batsmantype = c.hand;
    // The new ball brings the panel up, so the check after the release sees it being hidden.
    DeliveryEvents::OnNewBall.Raise();
    DeliveryEvents::OnThrowBall.Raise();
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(right_wide->active_self(), c.right_live);
    EXPECT_EQ(left_wide->active_self(), !c.right_live);
    Seconds(7.0f);
  }
}

TEST_F(PanelTest, TheTimingBarRunsWithTheClockAndHidesASecondAfterTheWindow) {
  DeliveryEvents::OnThrowBall.Raise();
  Seconds(1.0f);
  EXPECT_TRUE(ui._timingSlider->object().active_self());
  EXPECT_NEAR(ui._timingSlider->value(), 1.0f, 2 * kFrame);
  Seconds(1.4f);
  EXPECT_TRUE(ui._timingSlider->object().active_self());
  Seconds(0.3f);
  EXPECT_FALSE(ui._timingSlider->object().active_self());
  // It is the player's: while the computer bats it never shows.
  ui.BattingAi = true;
  DeliveryEvents::OnThrowBall.Raise();
  Seconds(1.0f);
  EXPECT_FALSE(ui._timingSlider->object().active_self());
}

TEST_F(PanelTest, TheTimingWordShowsForTwoSecondsAfterTheBatMeetsTheBall) {
  // The flag is a request that the controls clear once they have taken it, so the word can be
  // tested without a ball. The later checks fall at about 1.9 and 2.1 seconds, on either side of
  // the two-second limit.
  BatsmanController::Timing = 1;
  BattingUiManager::ShowTimingText = true;
  Frames(1);
  EXPECT_EQ(ui._TimingText->text(), "PERFECT");
  EXPECT_FALSE(BattingUiManager::ShowTimingText);
  Seconds(1.9f);
  EXPECT_EQ(ui._TimingText->text(), "PERFECT");
  Seconds(0.2f);
  EXPECT_EQ(ui._TimingText->text(), "");
}

}  // namespace
}  // namespace batting_test
