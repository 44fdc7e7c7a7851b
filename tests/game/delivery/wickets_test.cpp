// The stumps: scattered pieces stand again, in their starting poses, 0.2 s after the next new ball.
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "delivery_fixture.h"
#include "game/delivery/wickets.h"

namespace delivery_test {
namespace {

// Test fixture that builds a full wicket on the ground and measures how far each piece has
// strayed. Wickets fills positions and rotations by itself, and the tests compare the live pieces
// with those recorded poses by index.
class StumpsReset : public DeliveryTest {
 protected:
  // Three stumps on the ground and two bails across their tops.
  Wickets& MakeStumps() {
    // The heights below count from y = 0: a stump 0.71 tall is centred at 0.355, so its foot is at
    // 0 and its top at 0.71. A bail 0.02 thick centred at 0.72 then rests exactly on that top. The
    // bails are 0.11 long and centred at z = -0.055 and 0.055, so each spans from one stump's axis
    // to the next.
    Ground();
    engine::SceneObject& set = Object("Stumps", {10.0f, 0.0f, 0.0f});
    Wickets& wickets = set.AddComponent<Wickets>();
    for (int i = 0; i < 3; ++i) {
      Piece(wickets, {10.0f, 0.355f, -0.11f + 0.11f * static_cast<float>(i)}, {0.04f, 0.71f, 0.04f}, 0.3f);
    }
    for (int i = 0; i < 2; ++i) {
      Piece(wickets, {10.0f, 0.72f, -0.055f + 0.11f * static_cast<float>(i)}, {0.02f, 0.02f, 0.11f}, 0.02f);
    }
    // The pieces must all be listed before this call, because the starting poses are recorded here
    // and the first test reads them without stepping the world.
    world.FlushCreated();
    return wickets;
  }
  void Piece(Wickets& wickets, const glm::vec3& at, const glm::vec3& size, float mass) {
    engine::SceneObject& piece = Box("Wicket", at, size, false, {0.6f, 0.0f});
    piece.AddComponent<engine::RigidBody>().set_mass(mass);
    wickets.wicketObjects.push_back(&piece);
  }
  static engine::RigidBody& Body(engine::SceneObject* piece) { return *piece->GetComponent<engine::RigidBody>(); }
  // Measures position only, so a piece that turned on the spot gives 0; rotation needs its own
  // check.
  static float Offset(const Wickets& w, std::size_t i) {
    return glm::distance(w.wicketObjects[i]->transform().position(), w.positions[i]);
  }
};

// Samples the reset at 0.05, 0.15 and 0.25 s after the event: first frozen but still scattered,
// then back in pose but held, then released. The times sit well inside the phases, so a frame more
// or less does not matter.
TEST_F(StumpsReset, ScatteredStumpsStandAgainAFifthOfASecondAfterTheNextNewBall) {
  Wickets& wickets = MakeStumps();
  ASSERT_EQ(wickets.positions.size(), 5u);
  ASSERT_EQ(wickets.rotations.size(), 5u);
  EXPECT_EQ(wickets.positions[0], glm::vec3(10.0f, 0.355f, -0.11f));
  // The reset at start leaves them standing and free to fall.
  Seconds(0.5f);
  for (engine::SceneObject* piece : wickets.wicketObjects) {
    EXPECT_FALSE(Body(piece).is_kinematic());
    EXPECT_TRUE(Body(piece).use_gravity());
  }

  // Bowled: every piece knocked down the pitch.
  for (engine::SceneObject* piece : wickets.wicketObjects) Body(piece).AddImpulse({1.0f, 0.3f, 0.0f});
  Seconds(1.0f);
  // Without proof that every piece really moved, the later checks that they are back would pass
  // for stumps that never fell.
  for (std::size_t i = 0; i < wickets.wicketObjects.size(); ++i) ASSERT_GT(Offset(wickets, i), 0.1f);

  DeliveryEvents::OnNewBall.Raise();
  Seconds(0.05f);
  for (std::size_t i = 0; i < wickets.wicketObjects.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Body(wickets.wicketObjects[i]).is_kinematic()) << "frozen where they lie first";
    EXPECT_FALSE(Body(wickets.wicketObjects[i]).use_gravity());
    EXPECT_GT(Offset(wickets, i), 0.1f);
  }
  Seconds(0.1f);
  for (std::size_t i = 0; i < wickets.wicketObjects.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(Offset(wickets, i), 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(std::fabs(glm::dot(wickets.wicketObjects[i]->transform().rotation(), wickets.rotations[i])), 0.99999f);
    EXPECT_TRUE(Body(wickets.wicketObjects[i]).is_kinematic()) << "still held in place";
  }
  Seconds(0.1f);
  for (std::size_t i = 0; i < wickets.wicketObjects.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Body(wickets.wicketObjects[i]).is_kinematic());
    EXPECT_TRUE(Body(wickets.wicketObjects[i]).use_gravity());
  }
  // Let go, they stand where they stood.
  Seconds(1.0f);
  // The limit is looser than the 1e-5 used while held, since free bodies may settle slightly under
  // gravity.
  for (std::size_t i = 0; i < wickets.wicketObjects.size(); ++i) EXPECT_LT(Offset(wickets, i), 0.01f) << i;
}

// Switched off, the stumps no longer answer new balls.
TEST_F(StumpsReset, DeactivatedStumpsAreNotReset) {
  Wickets& wickets = MakeStumps();
  // Lets the reset at start run out first; pieces still kinematic would not react to the impulse.
  Seconds(0.5f);
  for (engine::SceneObject* piece : wickets.wicketObjects) Body(piece).AddImpulse({1.0f, 0.3f, 0.0f});
  Seconds(1.0f);
  wickets.set_enabled(false);
  DeliveryEvents::OnNewBall.Raise();
  // Waits well past the 0.2 s reset, so a reset that was merely late would also be caught.
  Seconds(0.5f);
  for (std::size_t i = 0; i < wickets.wicketObjects.size(); ++i) EXPECT_GT(Offset(wickets, i), 0.1f) << i;
}

}  // namespace
}  // namespace delivery_test
