// Leg-before and body strikes on the physics: the in-line volume, the pads and the body of a batsman who stands
// as a kinematic body, struck by a real ball.
#include <cmath>
#include <set>

#include "batting_fixture.h"
#include "game/batting/check_in_line.h"
#include "game/batting/player_hit.h"

namespace batting_test {
namespace {

// The batsman's colliders as children of his kinematic body: feet tagged "Player" (what the in-line volume
// follows), a pad low down and the body above it.
class BodyTest : public BattingWorld {
 protected:
  BodyTest() : batsman(Batsman("Striker", BatsmanController::Striker)) {
    batsman._strikerPosition = nullptr;  // he stands where each test puts him
    auto& body = batsman.object().AddComponent<engine::RigidBody>();
    body.set_kinematic(true);
    Limb("Feet", {0.0f, 0.05f, 0.0f}, {0.3f, 0.1f, 0.3f}).set_tag("Player");
    Limb("Pad", {0.0f, 0.4f, 0.0f}, {0.2f, 0.5f, 0.3f}).AddComponent<LBWCheck>();
    engine::SceneObject& trunk = Limb("Body", {0.0f, 1.2f, 0.0f}, {0.3f, 0.8f, 0.4f});
    // Knocked away across the pitch, towards +z.
    trunk.AddComponent<PlayerHit>()._batsman = &batsman;

    engine::SceneObject& line = world.CreateObject("InLine");
    line.transform().set_position({kStrikerMark.x, 0.5f, 0.0f});
    auto& volume = line.AddComponent<engine::BoxCollider>();
    volume.set_size({3.0f, 1.0f, 0.25f});
    volume.set_trigger(true);
    line.AddComponent<CheckInLine>();
    StandAt(0.0f);
  }

  engine::SceneObject& Limb(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
    engine::SceneObject& o = world.CreateObject(name, &batsman.object());
    o.transform().set_local_position(at);
    o.AddComponent<engine::BoxCollider>().set_size(size);
    return o;
  }
  // Across the pitch from the line of the stumps.
  void StandAt(float z) {
    batsman.transform().set_position({kStrikerMark.x, 0.0f, z});
    world.FlushCreated();
    Frames(3);
  }
  // A ball along the pitch at `height`, straight at the batsman wherever he stands.
  Ball& Bowl(float height) {
    const glm::vec3 at = batsman.transform().position();
    Ball& ball = MakeBall({at.x - 3.0f, height, at.z}, 120.0f);
    BodyOf(ball).set_velocity({15.0f, 0.0f, 0.0f});
    return ball;
  }
  bool Struck(Ball& ball) {
    return FramesUntil([&] { return ball._balldata.hitByPlayer; }, 30) > 0;
  }

  BatsmanController& batsman;
};

TEST_F(BodyTest, TheInLineVolumeFollowsTheBatsmanInAndOut) {
  EXPECT_TRUE(LBWCheck::PitchInLine);
  StandAt(1.5f);
  EXPECT_FALSE(LBWCheck::PitchInLine);
  StandAt(0.05f);
  EXPECT_TRUE(LBWCheck::PitchInLine);
}

TEST_F(BodyTest, APadStrikeIsLegBeforeOnlyInLineAndBeforeTheBat) {
  const struct {
    const char* name;
    float z;
    bool off_the_bat;
    bool picked_up;
    bool lbw;
  } cases[] = {
      {"in line", 0.0f, false, false, true},
      {"outside the line", 1.5f, false, false, false},
      {"off the bat first", 0.0f, true, false, false},
      {"already held", 0.0f, false, true, false},
  };
  for (const auto& c : cases) {
    StandAt(c.z);
    Ball& ball = Bowl(0.4f);
    ball._balldata.hitbyBat = c.off_the_bat;
    ball._balldata.pickedUp = c.picked_up;
    Frames(30);
    EXPECT_EQ(ball._balldata.LegBeforeWicket, c.lbw) << c.name;
    EXPECT_EQ(ball._balldata.hitByPlayer, c.lbw) << c.name << ": a pad strike that is not leg-before does nothing";
    ball.object().Destroy();
    Frames(1);
  }
}

TEST_F(BodyTest, ABodyStrikeFlagsTheBallAndKnocksItAlongTheBodysForwardAxis) {
  std::set<int> speeds;
  for (int i = 0; i < 40; ++i) {
    Ball& ball = Bowl(1.2f);
    ball._balldata.LegBeforeWicket = false;
    batsman._anim->ResetTrigger("HitbyBall");
    ASSERT_TRUE(Struck(ball));
    const glm::vec3 v = BodyOf(ball).velocity();
    const float speed = glm::length(v);
    EXPECT_NEAR(speed, std::round(speed), 1e-3f) << "a whole number of metres a second";
    EXPECT_GE(std::lround(speed), 1);
    EXPECT_LE(std::lround(speed), 8);
    EXPECT_GT(v.z / speed, 0.999f) << "along the body's forward axis";
    EXPECT_TRUE(BodyOf(ball).use_gravity());
    EXPECT_TRUE(batsman._anim->GetTrigger("HitbyBall"));
    EXPECT_FALSE(ball._balldata.LegBeforeWicket) << "the body is not the pad";
    speeds.insert(static_cast<int>(std::lround(speed)));
    ball.object().Destroy();
    Frames(1);
  }
  EXPECT_EQ(speeds.size(), 8u) << "drawn afresh for every strike, from 1 to 8";
}

TEST_F(BodyTest, ABallOffTheBatStrikingTheBodyIsLeftToThePhysics) {
  Ball& ball = Bowl(1.2f);
  ball._balldata.hitbyBat = true;
  batsman._anim->ResetTrigger("HitbyBall");
  Frames(30);
  EXPECT_FALSE(ball._balldata.hitByPlayer);
  EXPECT_FALSE(batsman._anim->GetTrigger("HitbyBall"));
}

}  // namespace
}  // namespace batting_test
