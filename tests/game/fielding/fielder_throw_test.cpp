// The throw: the holder winds up with the long or the short throw by his distance from the target, the
// release comes from the clip, and the ball is aimed at the target or, from close in, straight at the
// keeper's gloves a little higher.
#include <cmath>

#include "fielding_fixture.h"

namespace fielding_test {
namespace {

using State = Fielder::State;

// The keeper's gloves 1.5 m beyond the target on the fielders' line, so either aim is told apart.
const glm::vec3 kKeeperHand = kThrowTarget + glm::vec3(0.0f, 0.0f, -1.5f);

class FielderThrow : public FieldingTest {
 protected:
  FielderThrow() {
    hand = &world.CreateObject("KeeperHand");
    hand->transform().set_position(kKeeperHand);
    KeeperPoint::_ref = hand;
  }

  // Samples of the ball's scripted flight: from the release until the push that ends it.
  struct Flight {
    std::vector<glm::vec3> path;
    glm::vec3 start{0.0f};
  };
  Flight Follow(Ball& ball, float max_seconds) {
    Flight f;
    engine::WeakRef<Ball> watched = engine::MakeWeak(&ball);
    bool released = false;
    for (float t = 0.0f; t < max_seconds && watched; t += kFrame) {
      Frames(1);
      if (!watched) break;
      if (!released && ball._balldata.throwBall) {
        released = true;
        f.start = ball.transform().position();
      }
      if (!released) continue;
      if (glm::length(BodyOf(ball).velocity()) > 5.0f) break;  // the push into the gloves
      f.path.push_back(ball.transform().position());
    }
    return f;
  }
  static float NearestApproach(const Flight& f, const glm::vec3& point) {
    float best = 1e9f;
    for (const glm::vec3& p : f.path) best = std::min(best, glm::distance(p, point));
    return best;
  }
  // The highest the ball rose above the straight line from its release to `aim`.
  static float Rise(const Flight& f, const glm::vec3& aim) {
    const glm::vec3 line = glm::normalize(aim - f.start);
    float best = 0.0f;
    for (const glm::vec3& p : f.path) {
      const glm::vec3 off = p - f.start;
      best = std::max(best, glm::length(off - line * glm::dot(off, line)));
    }
    return best;
  }

  engine::SceneObject* hand = nullptr;
};

TEST_F(FielderThrow, TheDistanceToTheTargetChoosesTheThrowAndTheAim) {
  struct Case {
    float from_target;  // on the line through the keeper's gloves and the target
    const char* wind_up;
    bool at_gloves;     // else at the target
    float angle;
  };
  const Case cases[] = {
      {30.0f, "throw", false, 45.0f},
      {20.0f, "under_throw", false, 45.0f},  // 20 exactly is the short throw
      {10.0f, "under_throw", true, 50.0f},   // 10 exactly goes straight to the gloves, 5 degrees higher
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from_target);
    // Level with the target, so the distance is exactly the one named.
    const glm::vec3 at = kThrowTarget + glm::vec3(0.0f, 0.0f, c.from_target);
    FielderParts p = MakeFielder("Thrower", at);
    Ball& ball = MakeBall(at + glm::vec3(0.0f, 0.3f, -0.5f), OffTheBat());
    p.fielder->myState = State::Pick;
    ASSERT_TRUE(RunUntil([&] { return p.fielder->throwing; }, 1.5f));
    Frames(1);
    EXPECT_EQ(p.anim->state_name(), c.wind_up);
    EXPECT_GT(glm::dot(p.fielder->transform().forward(), glm::vec3(0, 0, -1)), 0.999f) << "he faces the target";

    const Flight f = Follow(ball, 8.0f);
    ASSERT_GT(f.path.size(), 30u) << "no scripted flight";
    const glm::vec3 aim = c.at_gloves ? kKeeperHand : kThrowTarget;
    const glm::vec3 other = c.at_gloves ? kThrowTarget : kKeeperHand;
    EXPECT_LT(NearestApproach(f, aim), 0.5f);
    EXPECT_GT(NearestApproach(f, other), 1.0f);
    // An arc launched at angle a over a distance d rises d tan(a) / 4 above its line.
    const float d = glm::distance(f.start, aim);
    const float radians = c.angle * 3.14159265f / 180.0f;
    EXPECT_NEAR(Rise(f, aim), d * std::tan(radians) / 4.0f, 0.25f);

    if (!ball.object().destroy_pending()) ball.object().Destroy();
    p.fielder->object().Destroy();
    Frames(1);
  }
}

TEST_F(FielderThrow, TheWindUpEndsOnceTheBallIsAwayAndHeDoesNotReactAgain) {
  const glm::vec3 at = kThrowTarget + glm::vec3(0.0f, -1.0f, 30.0f);
  FielderParts p = MakeFielder("Cover", at);
  Ball& ball = MakeBall(at + glm::vec3(0.0f, 0.3f, -0.5f), OffTheBat());
  p.fielder->myState = State::Pick;
  ASSERT_TRUE(RunUntil([&] { return p.fielder->throwing; }, 1.5f));
  const double wind_up = world.time().time;
  ASSERT_TRUE(RunUntil([&] { return ball._balldata.throwBall; }, 2.0f));
  EXPECT_NEAR(world.time().time - wind_up, 0.9, 0.1) << "the release frame of the long throw";
  EXPECT_EQ(ball.transform().parent(), nullptr) << "let go of";
  EXPECT_TRUE(ball.object().GetComponent<BallTrail>()->emitting);
  EXPECT_EQ(p.fielder->myState, State::Throw);
  ASSERT_TRUE(RunUntil([&] { return p.fielder->myState == State::Idle; }, 3.0f));
  EXPECT_NEAR(world.time().time - wind_up, 3.0, 0.1);
  EXPECT_TRUE(p.fielder->throwing) << "kept until the next ball";
  Seconds(1.0f);
  EXPECT_EQ(p.fielder->myState, State::Idle);
}

TEST_F(FielderThrow, TheReleaseHookDoesNothingForAFielderWithoutTheBall) {
  const glm::vec3 at = kThrowTarget + glm::vec3(0.0f, -1.0f, 30.0f);
  FielderParts p = MakeFielder("MidOn", at);
  Ball& ball = MakeBall(at + glm::vec3(5.0f, 0.0f, 0.0f));  // a bye: nobody takes it
  p.fielder->object().GetComponent<FielderThrowBall>()->ThrowBall();
  p.anim->SetTrigger("Throw");
  Seconds(1.5f);
  EXPECT_FALSE(ball._balldata.throwBall);
  EXPECT_EQ(ball.transform().position(), at + glm::vec3(5.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace fielding_test
