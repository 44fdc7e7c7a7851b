// The take: a catch is decided by the ball's record alone (off the bat, not yet grounded), the take's movement
// by the ball's height, and a catch of the player's own batsman on a legal ball goes to the second-chance
// offer instead of ending the ball.
#include "fielding_fixture.h"

namespace fielding_test {
namespace {

using State = Fielder::State;

// Puts a motionless ball beside a fielder who is already in the Pick state, steps the world, and
// reads the outcome from the fielder, the ball's record, the animation state and the raised
// events. The record and the height given to ReadyToTake decide the case; no chase comes first.
// The table tests run their cases in one world, so each case destroys its fielder and whatever is
// left of its ball, then steps a frame before the next pair is made.
class FielderTake : public FieldingTest {
 protected:
  // A fielder 15 m out, told to take the ball at `height` beside him.
  FielderParts ReadyToTake(Ball*& ball, const BallData& record, float height) {
    // The -1 cancels the target's height of 1, so he stands at (11, 0, 15) and `height` is
    // measured from y 0.
    const glm::vec3 at = kThrowTarget + glm::vec3(0.0f, -1.0f, 15.0f);
    FielderParts p = MakeFielder("Slip", at);
    ball = &MakeBall(at + glm::vec3(0.5f, height, 0.0f), record);
    p.fielder->myState = State::Pick;
    return p;
  }
};

TEST_F(FielderTake, ACatchIsOffTheBatAndNotYetGroundedAtAnyHeight) {
  struct Case {
    const char* what;
    bool bat;
    bool body;
    bool grounded;
    float height;
    bool caught;
    const char* movement;  // the fielder's animation state
  };
  // The rows at 1.99 and 2.0 m pin the limit: exactly 2 m already counts as high. Height has no
  // say in the catch itself, so 3.5 m on the full is still "catch", while the pad row lacks only
  // the bat.
  const Case cases[] = {
      {"off the bat on the full, low", true, false, false, 0.4f, true, "catch"},
      {"off the bat on the full, overhead", true, false, false, 3.5f, true, "catch"},
      {"off the bat after a bounce, just below 2 m", true, false, true, 1.99f, false, "pick_up"},
      {"off the bat after a bounce, at 2 m", true, false, true, 2.0f, false, "high_pick"},
      {"off the pad on the full", false, true, false, 1.0f, false, "pick_up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BallData d;
    d.hitbyBat = c.bat;
    d.hitByPlayer = c.body;
    d.hitbyGround = c.grounded;
    Ball* ball = nullptr;
    FielderParts p = ReadyToTake(ball, d, c.height);
    Frames(1);
    EXPECT_EQ(p.fielder->_myball.get(), ball);
    EXPECT_TRUE(Fielder::pickedUP);
    EXPECT_TRUE(ball->_balldata.pickedUp);
    EXPECT_TRUE(p.fielder->picking);
    EXPECT_EQ(p.fielder->caught, c.caught);
    EXPECT_EQ(p.anim->state_name(), c.movement);
    // Stopped dead in his hand.
    EXPECT_EQ(ball->transform().parent(), &p.hand->transform());
    EXPECT_LT(glm::distance(ball->transform().position(), p.hand->transform().position()), 1e-4f);
    EXPECT_FALSE(BodyOf(*ball).use_gravity());
    EXPECT_FALSE(ball->object().GetComponent<BallTrail>()->emitting);

    // The computer bats: a catch finishes the ball, which then goes to scoring.
    std::vector<BallData> handed;
    engine::Subscription scorer = ScoreEvents::OnBallFinished.Subscribe([&](BallData& b) { handed.push_back(b); });
    // A caught ball removes itself during the wait below and leaves the raw pointer dangling, so
    // the weak reference has to tell whether `ball` may still be used.
    engine::WeakRef<Ball> watched = engine::MakeWeak(ball);
    Seconds(0.6f);
    EXPECT_FALSE(p.fielder->picking);
    EXPECT_EQ(!watched, c.caught);
    if (watched) {
      EXPECT_FALSE(ball->_balldata.ballcaught);
      ball->object().Destroy();
    } else {
      ASSERT_EQ(handed.size(), 1u);
      EXPECT_TRUE(handed[0].ballcaught);
    }
    p.fielder->object().Destroy();
    Frames(1);
    // Static, so it outlives the destroyed fielder; left set, it could let the next case's check
    // pass on an old value.
    Fielder::pickedUP = false;
  }
}

TEST_F(FielderTake, ACatchOfThePlayersBatsmanOnALegalBallGoesToTheSecondChanceOffer) {
  struct Case {
    const char* what;
    bool players_team_bats;
    bool no_ball;
    bool offer;  // otherwise the ball is finished and removed
  };
  const Case cases[] = {
      {"the player bats, legal ball", true, false, true},
      {"the player bats, no-ball", true, true, false},
      {"the computer bats", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InningsState::_1stTeamBat = c.players_team_bats;
    // Not grounded, because the helper's default is a bounced ball, which would be picked up and
    // not caught.
    BallData d = OffTheBat(false);
    d._noBall = c.no_ball;
    Ball* ball = nullptr;
    FielderParts p = ReadyToTake(ball, d, 1.5f);
    // The fixture's counter runs on across the cases, so each one compares the difference.
    const int offers_before = offers;
    engine::WeakRef<Ball> watched = engine::MakeWeak(ball);

    // 27 frames here and 9 more below bracket the half second, which is 30 frames.
    Seconds(0.45f);
    EXPECT_FALSE(ball->_balldata.ballcaught) << "decided before the half second in the hand";
    Seconds(0.15f);
    EXPECT_EQ(offers - offers_before, c.offer ? 1 : 0);
    Frames(1);
    if (c.offer) {
      ASSERT_TRUE(watched);
      EXPECT_TRUE(ball->_balldata.ballcaught);
      EXPECT_FALSE(ball->_balldata.ballFinished) << "the offer decides the ball's end";
      ball->object().Destroy();
    } else {
      EXPECT_FALSE(watched) << "a finished ball removes itself at the next physics step";
    }
    p.fielder->object().Destroy();
    Frames(1);
  }
}

TEST_F(FielderTake, ABallThatCannotBeTakenLeavesHimIdleWithEmptyHands) {
  struct Case {
    const char* what;
    void (*mark)(BallData&);
  };
  const Case cases[] = {
      {"already held by the keeper", [](BallData& d) { d.pickedUp = true; }},
      {"over the boundary", [](BallData& d) { d.hitbyBoundry = true; }},
      {"given leg-before", [](BallData& d) { d.LegBeforeWicket = true; }},
      {"into the stumps", [](BallData& d) { d.hitByWicket = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A bounced ball off the bat at 0.3 m would be an ordinary pick-up, so the one flag set by
    // `mark` is what stops the take.
    BallData d = OffTheBat();
    c.mark(d);
    Ball* ball = nullptr;
    FielderParts p = ReadyToTake(ball, d, 0.3f);
    Frames(1);
    EXPECT_EQ(p.fielder->myState, State::Idle);
    EXPECT_FALSE(p.fielder->_myball);
    EXPECT_FALSE(p.fielder->picking);
    EXPECT_EQ(ball->transform().parent(), nullptr);
    ball->object().Destroy();
    p.fielder->object().Destroy();
    Frames(1);
  }
}

TEST_F(FielderTake, AfterAPickUpTheHolderTurnsToThrowAndNobodyElseReacts) {
  Ball* ball = nullptr;
  FielderParts holder = ReadyToTake(ball, OffTheBat(), 0.3f);
  FielderParts other = MakeFielder("Other", holder.fielder->transform().position() + glm::vec3(4.0f, 0.0f, 0.0f));
  // 36 frames, past the half second he holds the ball, after which Pick gives way to Throw.
  Seconds(0.6f);
  EXPECT_EQ(holder.fielder->myState, State::Throw);
  Seconds(1.5f);
  EXPECT_EQ(other.fielder->myState, State::Idle) << "a taken ball starts nobody";
  EXPECT_EQ(other.fielder->wait, 0.0f);
}

}  // namespace
}  // namespace fielding_test
