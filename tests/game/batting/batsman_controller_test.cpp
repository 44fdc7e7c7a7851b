// The two batsmen: where they stand, the striker's swing and side-steps, running, and changing ends.
#include <memory>
#include <set>

#include "batting_fixture.h"
#include "engine/physics/collider.h"
#include "game/core/player_stats.h"
#include "game/core/striker_state.h"
#include "game/squads/character_stats.h"

namespace batting_test {
namespace {

// Puts two batsmen in a world and drives them by direct calls and by the delivery events, stepping
// frames and then reading positions, animator values and the ball's running score. Each batsman
// has two notions of an end: _myside says who is on strike, while _runningSide follows where he
// has run to, and the tests check that a run changes just the second. Tests prepare their
// components, call Start, and then act. The later fixture adds the run button and the computer's
// running on top of the same pair.
class BatsmenTest : public BattingWorld {
 protected:
  BatsmenTest()
      : striker(Batsman("Striker", BatsmanController::Striker)),
        non_striker(Batsman("NonStriker", BatsmanController::NonStriker)) {
    for (BatsmanController* b : {&striker, &non_striker}) {
      b->RightBatsmanAnim = right_set;
      b->leftBatsmanAnim = left_set;
      b->_runner = runner_set;
    }
  }
  // Kept out of the constructor so that a test can first add a player record, set a contact phase
  // or remove the bowling controls, and have the batsmen start with that in place.
  void Start() {
    world.FlushCreated();
    Frames(1);
  }
  static glm::vec3 At(const BatsmanController& b) { return b.transform().position(); }
  static float ModelScaleX(const BatsmanController& b) { return b._anim->transform().local_scale().x; }
  // Waits for both, since one may arrive before the other. A failed assertion here leaves only
  // this helper, not the test that called it.
  void RunBoth() {
    striker.MakeRun();
    non_striker.MakeRun();
    ASSERT_GT(FramesUntil([this] { return !striker.running && !non_striker.running; }), 0);
  }

  // The sets are default member initialisers, so they exist by the time the constructor's body
  // hands them to the batsmen.
  std::shared_ptr<const engine::AnimationSet> right_set = Set("batsman_right");
  std::shared_ptr<const engine::AnimationSet> left_set = Set("batsman_left");
  std::shared_ptr<const engine::AnimationSet> runner_set = Set("runner");
  BatsmanController& striker;
  BatsmanController& non_striker;
};

TEST_F(BatsmenTest, TheStrikerTakesGuardByHisHandAndTheNonStrikerByTheBowlingSide) {
  const struct {
    BatsmanType hand;
    BowlingUiManager::bowlingSide side;
    glm::vec3 striker_at;
    float scale_sign;
    const std::shared_ptr<const engine::AnimationSet>* set;
    glm::vec3 non_striker_at;
    bool right;
  } cases[] = {
      {BatsmanType::Right, BowlingUiManager::OTW, kStrikerMark + glm::vec3(0, 0, 0.5f), 1.0f, &right_set, kNonStrikerR, false},
      {BatsmanType::Left, BowlingUiManager::OTW, kStrikerMark - glm::vec3(0, 0, 0.5f), -1.0f, &left_set, kNonStrikerR, false},
      {BatsmanType::Left, BowlingUiManager::RTW, kStrikerMark - glm::vec3(0, 0, 0.5f), -1.0f, &left_set, kNonStrikerL, true},
      {BatsmanType::Right, BowlingUiManager::RTW, kStrikerMark + glm::vec3(0, 0, 0.5f), 1.0f, &right_set, kNonStrikerL, true},
  };
  Start();
  for (const auto& c : cases) {
    striker._batsmantype = c.hand;
    controls->_bowlingside = c.side;
    DeliveryEvents::OnNewBall.Raise();
    EXPECT_EQ(BatsmanController::_striker, &striker);
    EXPECT_EQ(At(striker), c.striker_at);
    EXPECT_EQ(ModelScaleX(striker), c.scale_sign) << "mirrored for a left-hander, and never flipped back twice";
    EXPECT_EQ(striker._anim->animation_set(), *c.set);
    EXPECT_EQ(StrikerState::_strikerRightHanded, c.hand == BatsmanType::Right);
    EXPECT_TRUE(striker._anim->GetBool("ready"));
    EXPECT_EQ(At(non_striker), c.non_striker_at);
    // The non-striker is not mirrored for his side; the animator's "right" flag tells the two
    // stances apart instead.
    EXPECT_EQ(ModelScaleX(non_striker), 1.0f);
    EXPECT_EQ(non_striker._anim->GetBool("right"), c.right);
    EXPECT_EQ(non_striker._anim->animation_set(), runner_set);
  }
}

TEST_F(BatsmenTest, ChangingTheBowlingSideMovesTheNonStrikerAtOnce) {
  Start();
  EXPECT_EQ(At(non_striker), kNonStrikerR);
  controls->_bowlingside = BowlingUiManager::RTW;
  // No new ball is raised here, so the side change alone has to move him.
  DeliveryEvents::OnSideChanged.Raise();
  EXPECT_EQ(At(non_striker), kNonStrikerL);
}

TEST_F(BatsmenTest, TheBattingHandComesFromThePlayerRecordWhenTheModelHasOne) {
  auto& look = striker.object().AddComponent<CharacterStats>();
  look.set_enabled(false);  // only its record is read here; dressing needs a team registry
  auto record = std::make_shared<PlayerStats>();
  record->_batsmantype = BatsmanType::Left;
  look._playerStats = record;
  Start();
  EXPECT_EQ(striker._batsmantype, BatsmanType::Left);
  EXPECT_EQ(At(striker), kStrikerMark - striker.offset);
}

// The swing has three parts: 0.2 s at 1.5 times normal speed, one second slowed by the ball's
// pace, then normal speed until 1.7 s. The checks fall at 0.5 s in the slow part, at 1.4 s in the
// normal part, at 1.65 s just before the bat closes and at 1.75 s just after. For 70 km/h the slow
// speed is 0.5 / 1.5, a third.
TEST_F(BatsmenTest, TheSwingOpensTheBatFor1point7SecondsAtASpeedSetByTheDelivery) {
  BatController& bat = Bat(striker);
  Start();
  engine::Collider* volume = bat.object().GetComponent<engine::Collider>();
  ASSERT_FALSE(volume->enabled()) << "off until a swing";
  BattingUiManager::shotType = 0;
  bat._currentShot = BatController::Cover;
  MakeBall({0, 1, 0}, 70.0f);  // w = 0.5: the middle second runs at a third of normal speed
  striker.PlayShot();
  EXPECT_EQ(striker._anim->GetInteger("shot"), 5);
  EXPECT_EQ(striker._anim->GetInteger("shot_type"), 0);
  EXPECT_TRUE(striker._anim->GetTrigger("Hit"));
  EXPECT_FLOAT_EQ(striker._anim->speed(), 1.5f);
  EXPECT_TRUE(volume->enabled());
  Seconds(0.5f);
  EXPECT_NEAR(striker._anim->speed(), 0.5f / 1.5f, 1e-5f);
  // Only the chosen direction changes before the second request, so "shot" staying at 5, the value
  // for Cover, shows that the swing under way was not restarted.
  bat._currentShot = BatController::Back;
  striker.PlayShot();  // asked again mid-swing: ignored
  EXPECT_EQ(striker._anim->GetInteger("shot"), 5);
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(striker._anim->speed(), 1.0f);
  Seconds(0.25f);
  EXPECT_TRUE(volume->enabled());
  EXPECT_TRUE(striker.hitting);
  Seconds(0.1f);
  EXPECT_FALSE(volume->enabled());
  EXPECT_FALSE(striker.hitting);
}

// With a contact phase the bat is live only while its clip comes through the line, so a swipe meets the ball
// only when the swing reaches it; the slower middle of a swing against a slower ball stretches that phase.
TEST_F(BatsmenTest, TheBatIsLiveOnlyWhileTheSwingComesThroughTheLine) {
  BatController& bat = Bat(striker);
  striker.contactFrom = 0.15f;  // inside the quick pick-up: 0.1 s at one and a half times normal speed
  striker.contactTo = 0.45f;    // 0.15 s of clip into the slowed middle
  Start();
  engine::Collider* volume = bat.object().GetComponent<engine::Collider>();
  // The contact limits are in clip time, the expected values in real time. The quick 0.2 s plays
  // 0.3 s of clip, so the phase opens after 0.15 / 1.5 = 0.1 s and has 0.15 s of clip left in the
  // slow part. At a third of normal speed that takes 0.45 s and closes at 0.65 s; at two thirds it
  // takes 0.225 s and closes at 0.425 s.
  const struct {
    float kmh, on, off;
  } cases[] = {
      {70.0f, 0.1f, 0.2f + 0.15f * 3.0f},    // the middle at a third of normal speed
      {140.0f, 0.1f, 0.2f + 0.15f * 1.5f},   // at two thirds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kmh);
    Ball& ball = MakeBall({0, 1, 0}, c.kmh);
    striker.PlayShot();
    float first_on = -1.0f, last_on = -1.0f;
    // The loop runs past the 1.7 s of a whole swing, so the batsman is free again before the next
    // pace is tried.
    for (int i = 1; i * kFrame < 1.8f; ++i) {
      world.Step(kFrame);
      if (volume->enabled()) {
        if (first_on < 0.0f) first_on = i * kFrame;
        last_on = i * kFrame;
      }
    }
    // The volume can only be seen to change on a frame, so each edge may lie a frame away from the
    // exact time.
    EXPECT_NEAR(first_on, c.on, 1.5f * kFrame);
    EXPECT_NEAR(last_on, c.off, 1.5f * kFrame);
    EXPECT_FALSE(striker.hitting);
    // The old ball is removed and a frame run, so the next swing takes its speed from the new
    // ball.
    ball.object().Destroy();
    Frames(1);
  }
}

// The walking figure draws every way in and out its animation set has: five entries, four exits.
TEST_F(BatsmenTest, TheWalkingFigureUsesEveryWayInAndOut) {
  engine::SceneObject& o = world.CreateObject("Walker");
  fakeBatsman& walker = o.AddComponent<fakeBatsman>();
  walker._anim = &o.AddComponent<engine::Animator>(Set("walker"));
  world.FlushCreated();
  std::set<int> in, out;
  // With even draws, the chance of 100 tries missing a given one of five entries is 0.8 to the
  // power 100, about 2 in 10 billion.
  for (int i = 0; i < 100; ++i) {
    walker.EnterGround();
    in.insert(walker._anim->GetInteger("InType"));
    walker.ExitGround();
    out.insert(walker._anim->GetInteger("exitType"));
  }
  EXPECT_EQ(in, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(out, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(BatsmenTest, SideStepsMoveAQuarterMetreAcrossTheCrease) {
  Start();
  const glm::vec3 start = At(striker);
  striker.MoveRight();
  striker.MoveRight();  // ignored while the first step is under way
  EXPECT_TRUE(striker._anim->GetBool("move"));
  ASSERT_GT(FramesUntil([this] { return !striker.moving; }), 0);
  // Two accepted steps would have moved him 0.5 m, so this also shows that the second call had no
  // effect.
  EXPECT_NEAR(At(striker).z, start.z + 0.25f, 0.011f);
  EXPECT_FALSE(striker._anim->GetBool("move"));
  striker.MoveLeft();
  ASSERT_GT(FramesUntil([this] { return !striker.moving; }), 0);
  // The allowance is wider than for one step, because the small errors of the step out and the
  // step back can add up.
  EXPECT_NEAR(At(striker).z, start.z, 0.02f);
}

// ---- running ----

TEST_F(BatsmenTest, EachRunCountsOnceWhenABatsmanReachesTheStrikersEnd) {
  const struct {
    BowlingUiManager::bowlingSide side;
    glm::vec3 striker_to;      // the striker's end → the other end
    glm::vec3 non_striker_to;  // and back the other way, in the other lane
  } cases[] = {{BowlingUiManager::OTW, kNonStrikerL, kStrikerR}, {BowlingUiManager::RTW, kNonStrikerR, kStrikerL}};
  Start();
  for (const auto& c : cases) {
    controls->_bowlingside = c.side;
    DeliveryEvents::OnNewBall.Raise();
    Ball& ball = MakeBall();
    ball._balldata.hitbyBat = true;

    // Two batsmen arrive in one run, but just one of them reaches the striker's end, so the score
    // rises by one and not by two. In this first run that is the non-striker; in the second it is
    // the striker coming back.
    RunBoth();
    EXPECT_EQ(ball._balldata.runningScore, 1);
    // The bowling side picks the lanes: the striker runs to the non-striker's end on the side
    // where the non-striker did not stand, so the two do not meet.
    EXPECT_NEAR(glm::distance(At(striker), c.striker_to), 0.0f, 0.1f);
    EXPECT_NEAR(glm::distance(At(non_striker), c.non_striker_to), 0.0f, 0.1f);
    EXPECT_EQ(striker._runningSide, BatsmanController::NonStriker);
    EXPECT_EQ(non_striker._runningSide, BatsmanController::Striker);

    RunBoth();
    EXPECT_EQ(ball._balldata.runningScore, 2) << "each batsman arrived once at each end";
    EXPECT_EQ(striker._runningSide, BatsmanController::Striker);
    EXPECT_EQ(non_striker._runningSide, BatsmanController::NonStriker);
    EXPECT_EQ(striker._myside, BatsmanController::Striker) << "running alone never changes who is on strike";
    ball.object().Destroy();
    Frames(1);
  }
}

TEST_F(BatsmenTest, ARunTakesAboutThreeAndAHalfSecondsAndIsIgnoredWhileOneIsUnderWay) {
  Start();
  Ball& ball = MakeBall();
  striker.MakeRun();
  non_striker.MakeRun();
  Seconds(1.0f);
  EXPECT_TRUE(striker.running);
  striker.MakeRun();  // no second run from mid-pitch
  non_striker.MakeRun();
  const int frames = FramesUntil([this] { return !striker.running && !non_striker.running; });
  // One second had passed before the counting began, so it is added back: 19 / 6 is about 3.2 s
  // for the whole run. Had the repeated calls restarted the run, the total would be about a second
  // longer.
  EXPECT_NEAR(1.0f + frames * kFrame, 19.0f / 6.0f, 0.2f) << "about 19 m at 6 m/s";
  EXPECT_EQ(ball._balldata.runningScore, 1);
}

TEST_F(BatsmenTest, WithoutTheBowlingControlsNobodyRuns) {
  // Cleared before Start, so the batsman has no bowling side to choose his lane by from the
  // beginning.
  BowlingUiManager::_bowlingUiManager = nullptr;
  Start();
  striker.MakeRun();
  EXPECT_FALSE(striker.running);
}

TEST_F(BatsmenTest, ANewBallStopsARunStillUnderWaySoItCountsOnNeither) {
  Start();
  Ball& first = MakeBall();
  striker.MakeRun();
  non_striker.MakeRun();
  Seconds(1.0f);
  first.object().Destroy();
  Frames(1);
  DeliveryEvents::OnNewBall.Raise();
  Ball& next = MakeBall();
  // Four seconds is longer than a full run of about 3.2 s, so a run that survived the new ball
  // would have ended by now and been counted on it.
  Seconds(4.0f);
  EXPECT_FALSE(striker.running);
  EXPECT_EQ(next._balldata.runningScore, 0);
  EXPECT_EQ(At(striker), kStrikerMark + striker.offset) << "back at his guard";
}

// ---- changing ends ----

TEST_F(BatsmenTest, AChangeOfEndsWaitsForTheRunToFinishThenSwapsTheStriker) {
  Start();
  Ball& ball = MakeBall();
  ball._balldata.hitbyBat = true;
  striker.MakeRun();
  non_striker.MakeRun();
  Seconds(1.0f);
  // An odd number of runs: the scorers swap both batsmen's ends.
  striker.ChangeStrike();
  non_striker.ChangeStrike();
  Frames(2);
  EXPECT_EQ(striker._myside, BatsmanController::Striker) << "not while he is still running";
  ASSERT_GT(FramesUntil([this] { return !striker.running && !non_striker.running; }), 0);
  Frames(2);
  EXPECT_EQ(striker._myside, BatsmanController::NonStriker);
  EXPECT_EQ(non_striker._myside, BatsmanController::Striker);
  EXPECT_EQ(striker._runningSide, BatsmanController::NonStriker);
  EXPECT_EQ(BatsmanController::_striker, &non_striker);
  // After the swap each man stands at the other's guard: the old non-striker takes the striker's
  // mark with his own offset, and the old striker takes the non-striker's place for the current
  // bowling side.
  EXPECT_EQ(At(non_striker), kStrikerMark + non_striker.offset);
  EXPECT_EQ(At(striker), kNonStrikerR);
  EXPECT_FALSE(striker.changeStrike);
  // Changing ends moves both men but must not count as another arrival at the striker's end.
  EXPECT_EQ(ball._balldata.runningScore, 1);
}

TEST_F(BatsmenTest, AnInactiveBatsmanChangesEndsAtOnce) {
  Start();
  striker.object().SetActive(false);
  // No frame is run between the call and the checks, so both sides have to change inside the call
  // itself.
  striker.ChangeStrike();
  EXPECT_EQ(striker._myside, BatsmanController::NonStriker);
  EXPECT_EQ(striker._runningSide, BatsmanController::NonStriker);
}

TEST_F(BatsmenTest, TheBallStrikingTheBodyPlaysTheReactionAndAfterTheBatEndsTheStance) {
  Start();
  Ball& ball = MakeBall();
  // The same call has two outcomes, chosen by whether the ball has already met the bat: before
  // contact the reaction plays and the stance stays, after it the stance ends.
  striker.GetHit();
  EXPECT_TRUE(striker._anim->GetTrigger("HitbyBall"));
  EXPECT_TRUE(striker._anim->GetBool("ready"));
  ball._balldata.hitbyBat = true;
  striker.GetHit();
  EXPECT_FALSE(striker._anim->GetBool("ready"));
}

// ---- the Run button ----

class RunButtonTest : public BatsmenTest {
 protected:
  RunButtonTest() {
    ui = &Controls(false);
    button = &world.CreateObject("RunButton");
    button->SetActive(false);
    runner->_batsman = &striker;
    runner->_batsman2 = &non_striker;
    runner->runBtn = button;
    Start();
  }
  BattingUiManager* ui = nullptr;
  engine::SceneObject* button = nullptr;
};

TEST_F(RunButtonTest, TheButtonShowsOnlyOffTheBatBeforeTheBoundaryOrTheThrow) {
  const struct {
    const char* name;
    bool bat, boundary, thrown, computer;
    bool shown;
  } cases[] = {
      {"off the bat", true, false, false, false, true},
      {"no bat contact", false, false, false, false, false},
      {"over the boundary", true, true, false, false, false},
      {"thrown back", true, false, true, false, false},
      {"the computer bats", true, false, false, true, false},
  };
  for (const auto& c : cases) {
    ui->BattingAi = c.computer;
    Ball& ball = MakeBall();
    ball._balldata.hitbyBat = c.bat;
    ball._balldata.hitbyBoundry = c.boundary;
    ball._balldata.throwBall = c.thrown;
    Frames(3);
    EXPECT_EQ(button->active_self(), c.shown) << c.name;
    // canRun does not look at who is batting: with the computer batting and the ball off the bat
    // it is true although the button stays hidden, because the computer runs without pressing
    // anything.
    EXPECT_EQ(runner->canRun, !c.boundary && !c.thrown && c.bat) << c.name;
    // Removing the ball must clear both the button and canRun; otherwise the state of one row
    // would carry into the next.
    ball.object().Destroy();
    Frames(3);
    EXPECT_FALSE(button->active_self()) << c.name << ": gone with the ball";
    EXPECT_FALSE(runner->canRun) << c.name;
  }
}

TEST_F(RunButtonTest, APressSendsBothBatsmenAndTheButtonReturnsOnceTheyArrive) {
  Ball& ball = MakeBall();
  ball._balldata.hitbyBat = true;
  Frames(3);
  ASSERT_TRUE(button->active_self());
  runner->Run();
  EXPECT_TRUE(striker.running);
  EXPECT_TRUE(non_striker.running);
  Frames(3);
  EXPECT_FALSE(button->active_self()) << "hidden while they run";
  ASSERT_GT(FramesUntil([this] { return button->active_self(); }), 0);
  EXPECT_FALSE(striker.running) << "back once the first batsman has made his ground";
  // The button returns while the other batsman may still be on his way, so the test waits for him
  // too before it asks for a second run.
  ASSERT_GT(FramesUntil([this] { return !non_striker.running; }), 0);
  EXPECT_EQ(ball._balldata.runningScore, 1);
  // Set just before the press: the throw hides the button for good on this ball, yet the run
  // already asked for is completed and scored.
  ball._balldata.throwBall = true;  // a second run, but the ball comes back first
  runner->Run();
  Frames(3);
  ASSERT_GT(FramesUntil([this] { return !striker.running && !non_striker.running; }), 0);
  Frames(3);
  EXPECT_FALSE(button->active_self());
  EXPECT_EQ(ball._balldata.runningScore, 2);
}

TEST_F(RunButtonTest, TheComputerRunsTwoAndAHalfSecondsAfterTheReleaseAndAgainFourSecondsLater) {
  ui->BattingAi = true;
  Ball& ball = MakeBall();
  ball._balldata.hitbyBat = true;
  DeliveryEvents::OnThrowBall.Raise();
  const int first = FramesUntil([this] { return striker.running; });
  EXPECT_NEAR(first * kFrame, 2.5f, 2 * kFrame);
  const int arrived = FramesUntil([this] { return !striker.running && !non_striker.running; });
  ASSERT_GT(arrived, 0);
  EXPECT_EQ(ball._balldata.runningScore, 1);
  const int second = FramesUntil([this] { return striker.running; });
  // The three frame counts add up to the time since the release: 2.5 s of waiting, about 3.2 s of
  // running and about 0.8 s more make 6.5 s. The second run is therefore timed from the start of
  // the first, not from its end.
  EXPECT_NEAR((first + arrived + second) * kFrame, 6.5f, 2 * kFrame);
  ASSERT_GT(FramesUntil([this] { return !striker.running && !non_striker.running; }), 0);
  EXPECT_EQ(ball._balldata.runningScore, 2);
}

}  // namespace
}  // namespace batting_test
