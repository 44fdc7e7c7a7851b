// The pieces of a delivery as the match scene builds them from the ground data: every reference the bowling,
// batting and fielding components follow is set, the volumes carry the tags the contact rules look for, and
// the marks stand where the data puts them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/plane_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/virtual_joystick.h"
#include "game/batting/bat_controller.h"
#include "game/batting/check_in_line.h"
#include "game/batting/hit_distance.h"
#include "game/batting/lbw_check.h"
#include "game/batting/player_hit.h"
#include "game/batting/runner_ui_manager.h"
#include "game/delivery/ball.h"
#include "game/delivery/ball_trail.h"
#include "game/delivery/commit_ball.h"
#include "game/delivery/pointer.h"
#include "game/delivery/speed_meter_animation.h"
#include "game/delivery/wickets.h"
#include "game/fielding/field.h"
#include "game/fielding/fielder.h"
#include "game/fielding/fielder_throw_ball.h"
#include "game/fielding/fielding_manager.h"
#include "game/fielding/gk_collider.h"
#include "game/fielding/goal_keeper.h"
#include "scene_fixture.h"

namespace {

template <typename T>
std::vector<T*> All(const engine::SceneObject& root) {
  return root.GetComponentsInChildren<T>(true);
}

// The colliders under `root` (its own included) whose objects carry `tag`.
std::vector<engine::Collider*> Tagged(const engine::SceneObject& root, const std::string& tag) {
  // There is one entry for each collider, not for each object, so an object with two colliders
  // counts twice. The tests that expect exactly one tagged volume rely on this.
  std::vector<engine::Collider*> out;
  for (engine::Collider* c : All<engine::Collider>(root)) {
    if (c->object().CompareTag(tag)) out.push_back(c);
  }
  return out;
}

class DeliveryWiring : public SceneTest {
 protected:
  // The match has to be loaded before its roots can be searched. A fatal failure here keeps the
  // test body from running, so the tests can use field_ without checking it again.
  void SetUp() override {
    LoadMatch();
    for (engine::SceneObject* root : world().current_scene().roots()) {
      if (root->name() == "Match") field_ = root;
    }
    ASSERT_NE(field_, nullptr);
  }
  // Expected values come from the shipped ground data instead of being written out in the tests,
  // so retuning the ground does not break them; only a scene that departs from its data does.
  const GroundData& ground() const { return ShippedGameData().ground; }

  engine::SceneObject* field_ = nullptr;
};

// The walk starts at the bowling controls and follows their references outwards: to the aim marks,
// then the bowler, then the ball template he holds. A broken link near the start therefore stops
// the later checks from meaning anything.
TEST_F(DeliveryWiring, TheBowlingSideHasItsControlsBowlerBallAndMarks) {
  const BowlingUiManager& b = *Find<BowlingUiManager>();
  // Each pointer is paired with its field name so that a failure can say which reference is unset.
  // Fields read through get() are wrapped and have to be unwrapped to fit the same list.
  ExpectAllSet({{"_swingRef", b._swingRef}, {"_bowlingAim", b._bowlingAim}, {"_bowler", b._bowler},
                {"_speedBar", b._speedBar}, {"_RTWtoggleBtn", b._RTWtoggleBtn}, {"_OTWtoggleBtn", b._OTWtoggleBtn},
                {"_BowlBtn", b._BowlBtn}, {"_bowlJoystick", b._bowlJoystick}, {"SwingBallBtn", b.SwingBallBtn},
                {"_fieldingBtns", b._fieldingBtns}, {"_swingSS", b._swingSS}, {"_OTW", b._OTW}, {"_RTW", b._RTW},
                {"bowlingArrow", b.bowlingArrow}, {"_fielderAnim", b._fielderAnim.get()},
                {"_bowlerFielder", b._bowlerFielder}},
               "BowlingUiManager");
  EXPECT_NE(b._speedBar->object().GetComponent<SpeedMeterAnimation>(), nullptr);
  EXPECT_NE(b._bowlJoystick->GetComponent<engine::VirtualJoystick>(), nullptr);
  EXPECT_TRUE(b._swingSS->object().transform().IsChildOf(b.SwingBallBtn->transform()));
  // The swing slider's range is part of the wiring: code that reads its value can count on 0 to 2,
  // with 1 in the middle.
  EXPECT_EQ(b._swingSS->min_value(), 0.0f);
  EXPECT_EQ(b._swingSS->max_value(), 2.0f);
  // The landing spot under its stretched patch, which the match shows once the intro is over.
  EXPECT_NE(b._bowlingAim->GetComponent<Pointer>(), nullptr);
  EXPECT_EQ(&b._bowlingAim->transform().parent()->object(), match().Ball3DImpact);
  // The arrow hangs under the landing spot, so it moves along when the spot is aimed.
  EXPECT_EQ(b.bowlingArrow->transform().parent(), &b._bowlingAim->transform());
  // The swing reference lies further along +x than the keeper's stand, and so beyond the striker's
  // stumps as well.
  EXPECT_GT(b._swingRef->transform().position().x, ground().keeper.stand.x);
  EXPECT_EQ(b._OTW->transform().position(), ground().bowling.OTW);
  EXPECT_EQ(b._RTW->transform().position(), ground().bowling.RTW);

  const Bowler& bowler = *b._bowler;
  ExpectAllSet({{"_anim", bowler._anim}, {"_Ball", bowler._Ball}, {"_ref", bowler._ref},
                {"_fakeBall", bowler._fakeBall}, {"_fast", bowler._fast.get()}, {"_spin", bowler._spin.get()}},
               "Bowler");
  EXPECT_EQ(bowler.maxF, ground().bowling.maxF);
  // The animator has to be on the bowler's own object, because the release hook is looked up on
  // that same object just below.
  EXPECT_EQ(&bowler._anim->object(), &bowler.object());
  const CommitBall* release = bowler.object().GetComponent<CommitBall>();
  ASSERT_NE(release, nullptr) << "the release hook sits with the animator";
  EXPECT_EQ(release->_bowler, &bowler);
  // The bowler turned fielder: built switched off, with his own mark and the fielders' release hook.
  const auto* fielder = dynamic_cast<const Fielder*>(b._bowlerFielder);
  // The controls hold the bowler's fielding side under another type, so the cast gives null if
  // anything but a Fielder was wired in.
  ASSERT_NE(fielder, nullptr);
  EXPECT_EQ(&fielder->object(), &bowler.object());
  EXPECT_FALSE(fielder->enabled());
  // His mark is a child of his own object, unlike the nine fielders, whose marks belong to the
  // chosen field preset.
  EXPECT_TRUE(fielder->_fieldPos->transform().IsChildOf(bowler.transform()));
  EXPECT_NE(fielder->Target, nullptr);
  EXPECT_NE(bowler.object().GetComponent<FielderThrowBall>(), nullptr);

  // The ball template: inactive, so it never becomes the current ball itself.
  const engine::SceneObject& ball = *bowler._Ball;
  EXPECT_FALSE(ball.active_self());
  EXPECT_TRUE(ball.CompareTag("Ball"));
  const auto* body = ball.GetComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass(), ground().ball.mass);
  const auto* sphere = ball.GetComponent<engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  // The ball is a solid collider, as it has to bounce and be struck. The volumes that only notice
  // it, such as the bat, the gloves and the rope, are the triggers.
  EXPECT_FALSE(sphere->is_trigger());
  EXPECT_EQ(sphere->radius(), ground().ball.radius);
  const Ball* own = ball.GetComponent<Ball>();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->_shashkay, nullptr);
  // The two pointers have to differ: the ball has to refer to a trail other than the one on its
  // own object. The colour count then shows that the referenced trail was filled from the data.
  EXPECT_NE(own->_shashkay, ball.GetComponent<BallTrail>()) << "the look comes from the template trail";
  EXPECT_EQ(own->_shashkay->color_gradient.size(), ground().ball.trail.colors.size());
  const HitDistance* carry = ball.GetComponent<HitDistance>();
  ASSERT_NE(carry, nullptr);
  EXPECT_NE(carry->sixDistanceText, nullptr);
  EXPECT_NE(carry->_g, nullptr);
}

// The batting controls lead to the runner controls on the same object, and those lead to both
// batsmen. Each batsman then gets the same checks on his body, pads and bat.
TEST_F(DeliveryWiring, TheBattingSideHasItsControlsBatsAndBodies) {
  const BattingUiManager& ui = *Find<BattingUiManager>();
  EXPECT_EQ(ui._shotSelect.size(), 3u);
  ExpectAllSet({{"_TimingText", ui._TimingText}, {"_timingSlider", ui._timingSlider},
                {"_BattingControls", ui._BattingControls}, {"_battingTutorial", ui._battingTutorial},
                {"_leftWideCollider", ui._leftWideCollider}, {"_rightWideCollider", ui._rightWideCollider}},
               "BattingUiManager");
  EXPECT_EQ(ui._timingSlider->max_value(), 1.5f);
  // Two wide volumes, mirror images across the pitch, off until a delivery picks the striker's.
  for (engine::SceneObject* wide : {ui._leftWideCollider, ui._rightWideCollider}) {
    EXPECT_TRUE(wide->CompareTag("wideColliders"));
    EXPECT_FALSE(wide->active_self());
    EXPECT_TRUE(wide->GetComponent<engine::BoxCollider>()->is_trigger());
  }
  const glm::vec3 left = ui._leftWideCollider->transform().position();
  const glm::vec3 right = ui._rightWideCollider->transform().position();
  // Equal x and opposite z make the pair mirror images: if one stands at z 1.2, the other has to
  // stand at z -1.2. Negating a float is exact, so no tolerance is needed.
  EXPECT_EQ(left.x, right.x);
  EXPECT_EQ(left.z, -right.z);

  const RunnerUIManager* runner = ui.object().GetComponent<RunnerUIManager>();
  ASSERT_NE(runner, nullptr) << "beside the batting controls";
  ASSERT_NE(runner->runBtn, nullptr);
  EXPECT_FALSE(runner->runBtn->active_self());

  // A set is used so that two references to the same batsman collapse into one entry. The size
  // check after the loop then fails with 1 instead of 2.
  std::set<const BatsmanController*> batsmen;
  for (const BatsmanController* b : {runner->_batsman, runner->_batsman2}) {
    ASSERT_NE(b, nullptr);
    batsmen.insert(b);
    SCOPED_TRACE(b->object().name());
    ExpectAllSet({{"_anim", b->_anim}, {"_bat", b->_bat}, {"_strikerPosition", b->_strikerPosition},
                  {"_strikerL", b->_strikerL}, {"_strikerR", b->_strikerR}, {"_nonStrikerL", b->_nonStrikerL},
                  {"_nonStrikerR", b->_nonStrikerR}, {"RightBatsmanAnim", b->RightBatsmanAnim.get()},
                  {"leftBatsmanAnim", b->leftBatsmanAnim.get()}, {"_runner", b->_runner.get()}},
                 "BatsmanController");
    const auto* body = b->object().GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->is_kinematic()) << "moved by code, never pushed by the ball";
    EXPECT_EQ(Tagged(b->object(), "Player").size(), 1u) << "exactly one volume decides in line";
    EXPECT_FALSE(All<LBWCheck>(b->object()).empty());
    // Every pad volume has to report to the batsman it sits on, not to his partner. The loop
    // passes on an empty list, so the next line makes sure there was something to check.
    for (const PlayerHit* hit : All<PlayerHit>(b->object())) EXPECT_EQ(hit->_batsman, b);
    EXPECT_FALSE(All<PlayerHit>(b->object()).empty());

    // His bat: a trigger tagged "Bat", and the nine markers in ring order from square leg round to fine leg.
    const BatController& bat = *b->_bat;
    EXPECT_TRUE(bat.object().CompareTag("Bat"));
    ASSERT_NE(bat.object().GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(bat.object().GetComponent<engine::BoxCollider>()->is_trigger());
    EXPECT_NE(bat._Reference, nullptr);
    EXPECT_FALSE(bat.hitSound.empty());
    ASSERT_EQ(bat._Shots.size(), 9u);
    // Each marker where the data puts it, seen from the right-hander's guard.
    const glm::vec3 guard = ground().batting.striker_position + ground().batting.offset;
    const glm::quat stance = b->_strikerPosition->rotation();
    for (std::size_t k = 0; k < 9; ++k) {
      const glm::vec3 local = bat._Shots[k]->transform().local_position();
      const glm::vec3 at = guard + stance * local;
      EXPECT_NEAR(at.x, ground().shot_markers[k].position.x, 1e-3f) << k;
      EXPECT_NEAR(at.z, ground().shot_markers[k].position.z, 1e-3f) << k;
      // The name is compared at the same index as the position, which pins the order of the ring
      // as well as its places.
      EXPECT_EQ(bat._Shots[k]->name(), ground().shot_markers[k].name);
    }
  }
  EXPECT_EQ(batsmen.size(), 2u) << "two batsmen, each with his own bat";

  // The in-line volume lies across the stumps' line in front of the striker.
  const std::vector<CheckInLine*> in_line = All<CheckInLine>(*field_);
  ASSERT_EQ(in_line.size(), 1u);
  EXPECT_TRUE(in_line[0]->object().GetComponent<engine::BoxCollider>()->is_trigger());
}

TEST_F(DeliveryWiring, TheFieldHasItsKeeperFieldersPresetsAndStumps) {
  const GoalKeeper& k = *Find<GoalKeeper>();
  ExpectAllSet({{"_anim", k._anim}, {"_handRef", k._handRef}, {"_coll", k._coll},
                {"_keeperPosition", k._keeperPosition}, {"_stumpingPosition", k._stumpingPosition}},
               "GoalKeeper");
  EXPECT_TRUE(k._coll->object().CompareTag("Keeper"));
  EXPECT_TRUE(k._coll->is_trigger());
  // Collecting the ids in a set makes the comparison independent of the order in which the zones
  // were built. A missing or unknown id fails it; the number of zones is not what it checks.
  std::set<std::string> zones;
  for (const GKCollider* zone : All<GKCollider>(k.object())) {
    EXPECT_EQ(zone->_gk, &k);
    EXPECT_FALSE(zone->object().CompareTag("Keeper")) << "a zone only opens the gloves; it must not take the ball";
    zones.insert(zone->id);
  }
  EXPECT_EQ(zones, (std::set<std::string>{"Low", "center", "High", "Left", "Right"}));
  ASSERT_EQ(k._wickets.size(), 3u);
  for (const engine::SceneObject* stump : k._wickets) EXPECT_NE(stump->GetComponent<engine::RigidBody>(), nullptr);

  const FieldingManager& manager = *Find<FieldingManager>();
  // The index i picks the preset in force. It is signed, hence the casts, and has to start at the
  // preset the ground data names.
  ASSERT_EQ(manager._fieldingPresets.size(), ShippedGameData().field_presets.size());
  EXPECT_EQ(manager._fieldingPresets[static_cast<std::size_t>(manager.i)]->PresetName,
            ground().fielding.start_preset);
  EXPECT_NE(manager._fieldingNameText, nullptr);
  // Nine is a side of eleven without the bowler and the keeper, who are wired separately.
  ASSERT_EQ(manager._fielders.size(), 9u);
  for (std::size_t f = 0; f < manager._fielders.size(); ++f) {
    const Fielder& fielder = *manager._fielders[f];
    SCOPED_TRACE(fielder.object().name());
    ExpectAllSet({{"_anim", fielder._anim}, {"_ref", fielder._ref}, {"_fieldPos", fielder._fieldPos},
                  {"Target", fielder.Target}},
                 "Fielder");
    // Fielder f takes mark f of the current preset, so the order of the two lists matters. The
    // pointers themselves are compared: he has to refer to the preset's own mark, not to a copy
    // standing in the same place.
    EXPECT_EQ(fielder._fieldPos, manager._fieldingPresets[static_cast<std::size_t>(manager.i)]->fieldingPos[f]);
    const FielderThrowBall* hook = fielder.object().GetComponent<FielderThrowBall>();
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->_fielder, &fielder);
    EXPECT_EQ(fielder.firingAngle, ground().fielding.firingAngle);
  }

  // Both sets of stumps and bails, every piece a body; only the striker's are the wicket a ball is out to.
  const std::vector<Wickets*> sets = All<Wickets>(*field_);
  ASSERT_EQ(sets.size(), 2u);
  // Only the first piece of each set is asked for its tag, so a judged set adds 1 and the other
  // adds 0. A total of 1 rules out both ends counting as the wicket, and neither.
  int judged = 0;
  for (const Wickets* set : sets) {
    ASSERT_EQ(set->wicketObjects.size(), 5u) << "three stumps and two bails";
    for (const engine::SceneObject* piece : set->wicketObjects) {
      EXPECT_NE(piece->GetComponent<engine::RigidBody>(), nullptr);
      ASSERT_NE(piece->GetComponent<engine::BoxCollider>(), nullptr);
      EXPECT_FALSE(piece->GetComponent<engine::BoxCollider>()->is_trigger());
    }
    judged += set->wicketObjects[0]->CompareTag("Wicket") ? 1 : 0;
  }
  EXPECT_EQ(judged, 1);
  // The keeper's three stumps have to carry the tag of the judged set, so that what he breaks is
  // what a batsman is out to.
  for (const engine::SceneObject* stump : k._wickets) EXPECT_TRUE(stump->CompareTag("Wicket"));

  // The surfaces and the rope.
  const std::vector<engine::Collider*> pitch = Tagged(*field_, "Pitch");
  ASSERT_EQ(pitch.size(), 1u);
  const auto* strip = dynamic_cast<const engine::BoxCollider*>(pitch[0]);
  ASSERT_NE(strip, nullptr);
  // The centre's height plus half the thickness gives the top surface: a strip 0.2 thick has to be
  // centred at y -0.1, since -0.1 + 0.1 = 0. A thicker strip therefore has to be sunk deeper to
  // keep the bounce at ground level.
  EXPECT_NEAR(pitch[0]->transform().position().y + strip->size().y / 2.0f, 0.0f, 1e-5f) << "its top at y 0";
  const std::vector<engine::Collider*> ground_plane = Tagged(*field_, "Ground");
  ASSERT_EQ(ground_plane.size(), 1u);
  EXPECT_NE(dynamic_cast<const engine::PlaneCollider*>(ground_plane[0]), nullptr);
  // The tag is matched letter for letter, so this spelling has to stay the same as the one the
  // scene gives the rope. As a trigger, the rope notices a ball crossing it without stopping it.
  const std::vector<engine::Collider*> rope = Tagged(*field_, "Boundry");
  ASSERT_EQ(rope.size(), 1u);
  EXPECT_TRUE(rope[0]->is_trigger());
}

}  // namespace
