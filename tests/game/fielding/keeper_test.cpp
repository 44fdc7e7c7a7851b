// The keeper: what a ball he collects comes to, the run-out decision at his stumps, his catching zones and
// gloves, the run up to the stumps after a hit, and his place at each new ball.
#include "fielding_fixture.h"

namespace fielding_test {
namespace {

// Collect raises the catch event by hand, so tests using it skip the zones and the gloves and
// start at the keeper's decision. Tests of the gloves call CatchBall or let a ball fly in.
class Keeper : public FieldingTest {
 protected:
  // The ball reaches the gloves, as the ball reports it when it enters the "Keeper" volume.
  void Collect(Ball& ball) { KeeperPoint::OnCatchBall.Raise(*ball.OwnCollider()); }
  // The stump must carry a RigidBody, as those from MakeKeeper do. Their gravity is off, so an
  // untouched stump keeps a speed of exactly zero and can be compared with 0.0f.
  static float StumpSpeed(engine::SceneObject* stump) {
    return glm::length(stump->GetComponent<engine::RigidBody>()->velocity());
  }
};

// Each row gets its own keeper, ball and, where named, striker. It is checked at three moments:
// straight after the collection, at 0.3 s and at 0.7 s, on either side of the half second the
// keeper waits before breaking the wicket.
TEST_F(Keeper, WhatACollectedBallComesTo) {
  // None leaves BatsmanController::_striker null. CompletesTheRun starts out running like Running
  // and is stopped at 0.3 s, before the wicket is broken.
  enum class Striker { None, Standing, Running, CompletesTheRun };
  struct Case {
    const char* what;
    bool bat;
    bool thrown;
    Striker striker;
    std::vector<cricketeventType> events;
    // Read before a frame has run, so it tells a decision made inside the catch event from one
    // that waits for the stumps.
    bool finished_at_once;
    bool run_out;
    bool stumps_broken;
  };
  // In these rows the wait for a run-out needs both a ball off the bat and a running striker;
  // whether it was thrown makes no difference. A bye with the striker running is still a Miss at
  // once.
  const Case cases[] = {
      {"left alone", false, false, Striker::Standing, {cricketeventType::Miss}, true, false, false},
      {"a bye while they run", false, true, Striker::Running, {cricketeventType::Miss}, true, false, false},
      {"an edge straight to him, batsmen standing: a dot ball", true, false, Striker::Standing,
       {cricketeventType::Miss}, true, false, false},
      {"thrown in after they stopped running", true, true, Striker::Standing, {cricketeventType::Miss}, true, false,
       false},
      {"thrown in with no striker on the field", true, true, Striker::None, {cricketeventType::Miss}, true, false,
       false},
      {"thrown in while the striker runs: run out", true, true, Striker::Running, {cricketeventType::Out}, false, true,
       true},
      {"thrown in, the run completed within the half second", true, true, Striker::CompletesTheRun,
       {cricketeventType::NotOut}, false, false, true},
      // Held while they run, he goes for the run-out: the running would otherwise go on until the time-out.
      {"off the bat, not thrown, while they run: run out", true, false, Striker::Running, {cricketeventType::Out},
       false, true, true},
      {"off the bat, not thrown, the run completed within the half second", true, false, Striker::CompletesTheRun,
       {cricketeventType::NotOut}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeeperParts k = MakeKeeper();
    if (c.striker != Striker::None) MakeStriker(c.striker != Striker::Standing);
    BallData d;
    d.hitbyBat = c.bat;
    d.throwBall = c.thrown;
    // Placed 0.3 m off the hand, so the distance check below fails unless collecting really moves
    // the ball into it.
    Ball& ball = MakeBall(k.hand->transform().position() + glm::vec3(0.0f, 0.0f, 0.3f), d);
    // A finished ball is destroyed once frames run, after which the plain reference must not be
    // used; the weak one tells whether it is still there.
    engine::WeakRef<Ball> watched = engine::MakeWeak(&ball);
    std::vector<BallData> handed;
    engine::Subscription scorer = ScoreEvents::OnBallFinished.Subscribe([&](BallData& b) { handed.push_back(b); });
    // The fixture's recorder lasts for the whole test, so events of earlier rows would otherwise
    // be compared with this one.
    events.clear();

    Collect(ball);
    EXPECT_TRUE(ball._balldata.hitByKeeper);
    EXPECT_TRUE(ball._balldata.pickedUp);
    EXPECT_EQ(ball.transform().parent(), &k.hand->transform());
    EXPECT_LT(glm::distance(ball.transform().position(), k.hand->transform().position()), 1e-4f);
    EXPECT_FALSE(BodyOf(ball).use_gravity());
    EXPECT_FALSE(ball.OwnCollider()->enabled());
    EXPECT_FALSE(ball.object().GetComponent<BallTrail>()->emitting);
    EXPECT_EQ(ball._balldata.ballFinished, c.finished_at_once);

    Seconds(0.3f);
    // 18 of the 30 frames in the half second have passed, so the keeper must look at the running
    // flag again when the wait ends rather than keep what he saw at the catch.
    if (c.striker == Striker::CompletesTheRun) striker->running = false;
    EXPECT_EQ(StumpSpeed(k.stumps[1]), 0.0f) << "the wicket was broken before the half second";
    Seconds(0.4f);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(StumpSpeed(k.stumps[1]) > 1.0f, c.stumps_broken);
    if (c.stumps_broken) {
      // Normalising needs a speed above zero, hence the guard. A dot product above 0.99 allows
      // about 8 degrees off his forward axis.
      const glm::vec3 knocked = glm::normalize(k.stumps[1]->GetComponent<engine::RigidBody>()->velocity());
      EXPECT_GT(glm::dot(knocked, k.keeper->transform().forward()), 0.99f) << "along his forward axis";
    }
    if (c.finished_at_once || c.stumps_broken) {
      EXPECT_FALSE(watched) << "the ball is finished and gone";
      ASSERT_EQ(handed.size(), 1u);
      EXPECT_EQ(handed[0].runOut, c.run_out);
    } else {
      ASSERT_TRUE(watched);
      EXPECT_FALSE(ball._balldata.ballFinished);
      EXPECT_EQ(ball.transform().parent(), &k.hand->transform()) << "he holds it";
      ball.object().Destroy();
    }
    // The world is shared by all rows: a keeper left behind would also answer the next catch
    // event.
    for (engine::SceneObject* s : k.stumps) s->Destroy();
    k.keeper->object().Destroy();
    if (striker) striker->object().Destroy();
    // Both pointers are cleared because a row without a striker makes none and would otherwise
    // find the destroyed one. The frame that follows lets the removals take effect.
    striker = nullptr;
    BatsmanController::_striker = nullptr;
    Frames(1);
  }
}

TEST_F(Keeper, ARunOutReachesScoringAsARunOutAndIsCelebrated) {
  KeeperParts k = MakeKeeper();
  MakeStriker(true);
  BallData d = OffTheBat();
  d.throwBall = true;
  // A run already on the record must reach scoring unchanged beside the run-out flag.
  d.runningScore = 1;
  Ball& ball = MakeBall(k.hand->transform().position(), d);
  std::vector<BallData> handed;
  engine::Subscription scorer = ScoreEvents::OnBallFinished.Subscribe([&](BallData& b) { handed.push_back(b); });
  Collect(ball);
  Seconds(1.0f);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_TRUE(handed[0].runOut);
  EXPECT_EQ(handed[0].runningScore, 1);
  // The event raised is Out, not RunOut, with runOut on the record telling the two apart; Out is
  // also what starts the celebration.
  EXPECT_EQ(events, std::vector<cricketeventType>{cricketeventType::Out});
  EXPECT_EQ(k.anim->state_name(), "celebrate") << "the keeper celebrates the wicket";
}

// CatchBall is called directly with a zone's name, so the test covers the choice of movement, the
// refusal of a second attempt and the closing time, without a ball entering a zone.
TEST_F(Keeper, ThrowsOpenTheGlovesOnlyThroughTheCentreZoneAndAttemptsNeverOverlap) {
  struct Case {
    const char* what;
    bool thrown;
    const char* zone;
    const char* movement;  // the keeper's animation state, or null when the gloves stay closed
  };
  const Case cases[] = {
      {"a delivery, low", false, "Low", "catch_low"},
      {"a delivery, high", false, "High", "catch_high"},
      {"a delivery, centre", false, GoalKeeper::kCenterZone, "catch_center"},
      {"a throw, low", true, "Low", nullptr},
      {"a throw, centre", true, GoalKeeper::kCenterZone, "catch_center"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeeperParts k = MakeKeeper();
    BallData d;
    d.throwBall = c.thrown;
    // The ball rests 22 m from the keeper, clear of zones and gloves, and serves to carry the
    // thrown flag.
    Ball& ball = MakeBall({0.0f, 1.0f, 0.0f}, d);
    EXPECT_FALSE(k.gloves->enabled()) << "closed until a ball enters a zone";
    k.keeper->CatchBall(c.zone);
    Frames(1);
    const bool opens = c.movement != nullptr;
    EXPECT_EQ(k.keeper->catching, opens);
    EXPECT_EQ(k.gloves->enabled(), opens);
    if (opens) {
      EXPECT_EQ(k.anim->state_name(), c.movement);
      k.keeper->CatchBall("Left");
      Frames(1);
      EXPECT_EQ(k.anim->state_name(), c.movement) << "a second zone during the attempt started another";
      // With the two single frames before it this makes 83 frames, about 1.38 s; the next 0.2 s
      // brings it to 95, about 1.58 s, so the closing time is bracketed.
      Seconds(1.35f);
      EXPECT_TRUE(k.gloves->enabled()) << "closed before 1.5 s";
      Seconds(0.2f);
      EXPECT_FALSE(k.gloves->enabled());
      EXPECT_FALSE(k.keeper->catching);
    }
    ball.object().Destroy();
    k.keeper->object().Destroy();
    Frames(1);
  }
}

// Here the whole path runs by physics: the ball enters the centre zone, the gloves open and the
// ball meets them.
TEST_F(Keeper, ADeliveryLeftAloneIsTakenInTheGlovesAndIsADotBall) {
  KeeperParts k = MakeKeeper();
  // Straight down the pitch at the keeper's gloves at 25 m/s.
  Ball& ball = MakeBall(k.hand->transform().position() + glm::vec3(-12.0f, 0.0f, 0.0f));
  // At 60 frames a second this is about 0.42 m a step, less than the 0.6 m depth of the gloves,
  // and the 12 m take about 0.48 s, well inside the limit of 2 s.
  BodyOf(ball).set_velocity({25.0f, 0.0f, 0.0f});
  engine::WeakRef<Ball> watched = engine::MakeWeak(&ball);
  ASSERT_TRUE(RunUntil([&] { return !watched; }, 2.0f)) << "never collected";
  EXPECT_EQ(events, std::vector<cricketeventType>{cricketeventType::Miss});
  EXPECT_EQ(k.keeper->transform().position(), kKeeperStands) << "he stays where he stands";
}

// The ball lies still far from the keeper, so its record alone decides whether he runs.
TEST_F(Keeper, AfterAHitHeRunsToTheStumpsAndNotOtherwise) {
  for (bool hit : {true, false}) {
    SCOPED_TRACE(hit ? "hit" : "left alone");
    KeeperParts k = MakeKeeper();
    BallData d;
    d.hitbyBat = hit;
    d.hitByPlayer = !hit;  // off the pad: no run to the stumps either
    Ball& ball = MakeBall({-20.0f, 1.0f, 10.0f}, d);
    Seconds(0.45f);
    EXPECT_EQ(k.keeper->transform().position(), kKeeperStands) << "he waits half a second";
    // 11.2 m at 10 m/s, stopping within a metre.
    Seconds(1.1f);
    if (hit) {
      // Stopping a metre short leaves 10.2 m, or 1.02 s, after the half-second wait: he arrives at
      // about 1.52 s and this looks at 1.55 s. He is there but not yet marked as reached; that
      // follows by 2.15 s.
      EXPECT_LE(glm::distance(k.keeper->transform().position(), kStumping), 1.0f);
      EXPECT_TRUE(k.keeper->goingtostumps);
      EXPECT_FALSE(k.keeper->reached);
      Seconds(0.6f);
      EXPECT_TRUE(k.keeper->reached);
      EXPECT_FALSE(k.keeper->goingtostumps);
      // The ball's height is left out of the direction, since he turns on the ground and does not
      // tilt up towards it.
      EXPECT_GT(glm::dot(k.keeper->transform().forward(), glm::normalize(glm::vec3(-20.0f, 0.0f, 10.0f) -
                                                                           k.keeper->transform().position())),
                0.99f)
          << "he turns to the ball";
      // The ball is still in play with hitbyBat set, so a run that could start again would show
      // within this second.
      const glm::vec3 there = k.keeper->transform().position();
      Seconds(1.0f);
      EXPECT_EQ(k.keeper->transform().position(), there) << "one run per delivery";
    } else {
      Seconds(1.0f);
      EXPECT_EQ(k.keeper->transform().position(), kKeeperStands);
      EXPECT_FALSE(k.keeper->reached);
    }
    ball.object().Destroy();
    k.keeper->object().Destroy();
    Frames(1);
  }
}

TEST_F(Keeper, EachNewBallPutsHimBackFacingTheStumps) {
  KeeperParts k = MakeKeeper();
  // Position, facing and the reached flag are all put wrong first, so that each has something to
  // restore. No frame runs after the event, so its handler must do the whole reset.
  k.keeper->transform().set_position({12.0f, 0.0f, 3.0f});
  k.keeper->transform().set_rotation(engine::Transform::LookRotation({0.0f, 0.0f, 1.0f}));
  k.keeper->reached = true;
  DeliveryEvents::OnNewBall.Raise();
  EXPECT_EQ(k.keeper->transform().position(), kKeeperStands);
  EXPECT_GT(glm::dot(k.keeper->transform().forward(), glm::vec3(-1.0f, 0.0f, 0.0f)), 0.9999f);
  EXPECT_FALSE(k.keeper->reached);
  EXPECT_EQ(KeeperPoint::_ref, k.hand) << "his gloves are the aim of every throw";
}

// RunOut is in the list to show that it does not start the celebration; a run-out at the stumps is
// announced as Out. A new keeper for each type keeps an earlier celebration from carrying over.
TEST_F(Keeper, HeCelebratesOnlyAWicket) {
  for (cricketeventType type : {cricketeventType::Six, cricketeventType::NotOut, cricketeventType::Miss,
                                cricketeventType::RunOut, cricketeventType::Out}) {
    SCOPED_TRACE(static_cast<int>(type));
    KeeperParts k = MakeKeeper();
    Frames(1);
    ScoreEvents::OnHitEvent.Raise(type, 0.0f);
    Frames(1);
    EXPECT_EQ(k.anim->state_name() == "celebrate", type == cricketeventType::Out);
    k.keeper->object().Destroy();
    Frames(1);
  }
}

}  // namespace
}  // namespace fielding_test
