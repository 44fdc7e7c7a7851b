// The match scene plays on its real deliveries: with the computer bowling and batting, every ball is run up
// and bowled, pitched in front of the striker, played or left, fielded, thrown in or collected by the keeper,
// and handed to the cards; and the rope is where the ground data puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "game/core/score_events.h"
#include "game/delivery/ball.h"
#include "game/scoring/ball_credit.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scenes/physics_layers.h"
#include "scene_fixture.h"

namespace {

// One delivery as it was watched, frame by frame, and its record as the cards received it.
struct Seen {
  BallData record;
  double age = 0.0;             // game seconds from the ball's first frame to its hand-off
  float pitched_x = 0.0f;       // where it first bounced; 0 when it never did before a contact
  float carry_from_bat = 0.0f;  // the farthest it got from the bat, on the ground plane
};

class RealDeliveries : public SceneTest {
 protected:
  void Watch() {
    Ball* ball = Ball::Current();
    if (ball != current_) {
      current_ = ball;
      watching_ = Seen{};
      born_ = world().time().time;
    }
    if (!ball) return;
    const BallData& d = ball->_balldata;
    const glm::vec3 at = ball->transform().position();
    if (d.hitByPitch && watching_.pitched_x == 0.0f) watching_.pitched_x = at.x;
    if (d.hitbyBat) {
      const glm::vec3 from = ball->_bathitpos;
      const float carry = glm::length(glm::vec2(at.x - from.x, at.z - from.z));
      watching_.carry_from_bat = std::max(watching_.carry_from_bat, carry);
    }
  }

  void Finished(const BallData& d) {
    Seen s = watching_;
    s.record = d;
    s.age = world().time().time - born_;
    seen_.push_back(s);
  }

  // What a person presses between deliveries: the cards, the bowler for the next over.
  void Between() {
    MatchManager& m = match();
    Press(m._introSkipBtn);
    Press(m.TeamShowSkipBtn);
    for (BowlingScoreCard* card : {m._bowlingScoreCard1, m._bowlingScoreCard2}) {
      if (!Shown(card->_SelectBowlerGameObject)) continue;
      for (int j = 0; j < static_cast<int>(card->_bowlers.size()); ++j) {
        if (j == card->_BowlerID || !card->MayBowlNext(j)) continue;
        engine::Image* line = card->_bgLines[static_cast<std::size_t>(card->_bowlers[static_cast<std::size_t>(j)])];
        if (Press(line->object().GetComponent<engine::Button>())) break;
      }
    }
    for (BattingScorecard* card : {m._battingScoreCard1, m._battingScoreCard2}) {
      if (card->showing) Press(ButtonNamed("CloseBtn", card->_panel));
    }
  }

  Ball* current_ = nullptr;
  Seen watching_;
  double born_ = 0.0;
  std::vector<Seen> seen_;
};

// Thirty deliveries of the first innings, the computer on both sides: the player's side bowls first (so no
// second-chance offer interrupts a dismissal), and both sets of controls are handed to the computer.
TEST_F(RealDeliveries, TheComputerBowlsBatsAndFieldsEveryBallToItsEnd) {
  constexpr int kBalls = 30;
  AppController::mode = GameMode::QuickPlay;
  AppController::overs = 20;
  LoadMatch();
  MatchManager& m = match();
  auto* batting = Find<BattingUiManager>();
  auto* bowling = Find<BowlingUiManager>();
  ASSERT_NE(batting, nullptr);
  ASSERT_NE(bowling, nullptr);
  const engine::Subscription finished =
      ScoreEvents::OnBallFinished.Subscribe([this](BallData& d) { Finished(d); });
  m.ChooseBowling();

  const bool played = RunUntil(
      [&] {
        batting->BattingAi = true;
        bowling->BowlingAi = true;
        Between();
        Watch();
        return static_cast<int>(seen_.size()) >= kBalls || MatchManager::InningCompleted;
      },
      kBalls * 30.0f);
  ASSERT_TRUE(played) << seen_.size() << " balls finished";
  ASSERT_GE(seen_.size(), 12u) << "the innings ended too soon to judge";

  std::map<std::string, int> n;
  int legal = 0;
  int total = 0;
  int wickets = 0;
  float longest = 0.0f;
  for (const Seen& s : seen_) {
    const BallData& d = s.record;
    SCOPED_TRACE(testing::Message() << "ball " << n["balls"]++);
    EXPECT_TRUE(d.ballFinished) << "removed by the time-out";
    EXPECT_LT(s.age, 25.0);
    if (s.pitched_x != 0.0f) {
      EXPECT_GT(s.pitched_x, -2.0f) << "pitched at the bowler's end";
      EXPECT_LT(s.pitched_x, 9.5f) << "pitched behind the striker";
    }
    if (d.hitbyBat) {
      EXPECT_LT(s.carry_from_bat, 120.0f) << "a hit must stop or be stopped on the ground";
    }
    longest = std::max(longest, d.hitbyBat ? s.carry_from_bat : 0.0f);
    const BallCredit credit = CreditOf(d);
    legal += credit.legal ? 1 : 0;
    total += credit.batsman_runs + (credit.extra ? 1 : 0);
    const bool out = !d._noBall && (d.hitByWicket || d.ballcaught || d.LegBeforeWicket || d.runOut);
    wickets += out ? 1 : 0;

    n["hit"] += d.hitbyBat;
    n["kept"] += d.hitByKeeper && !d.hitbyBat;
    n["fielded"] += d.hitbyBat && d.throwBall;
    n["boundary"] += d.hitbyBoundry;
    n["six"] += d.hitbyBoundry && d.hitbyBat && !d.hitbyGround;
    n["caught"] += d.ballcaught;
    n["bowled"] += d.hitByWicket;
    n["lbw"] += d.LegBeforeWicket;
    n["run out"] += d.runOut;
    n["wide"] += d._wideball;
    n["no-ball"] += d._noBall;
    n["dot"] += credit.legal && d.RunsOfBall() == 0;
  }
  std::printf("real deliveries:");
  for (const auto& [what, count] : n) std::printf(" %s %d", what.c_str(), count);
  std::printf("; longest hit %.0f m\n", longest);

  EXPECT_GE(n["hit"], kBalls / 3) << "the bat meets the ball";
  EXPECT_GE(n["kept"], 1) << "the keeper takes what is left";
  EXPECT_GE(n["fielded"], 1) << "a fielder gets to a hit and throws it in";
  EXPECT_GT(longest, 40.0f) << "a hit reaches the outfield";

  // The card followed every ball.
  const BattingScorecard& card = *m._battingScoreCard1;
  EXPECT_EQ(card.LegalBalls(), legal);
  EXPECT_EQ(card.InningsTotal(), total);
  EXPECT_EQ(card._wickets, wickets);
}

// Where the ground ends: a ball leaving the field along the ground or high in the air is at the rope 65 m from
// the middle whichever way it goes, and only there.
TEST_F(RealDeliveries, TheRopeIsACircleTheBallLeavesAtAnyHeight) {
  LoadMatch();
  struct RopeLog : engine::Component {
    float left_at = -1.0f;  // horizontal distance from the middle when it left the field
    void OnTriggerExit(engine::Collider& other) override {
      if (other.object().CompareTag("Boundry") && left_at < 0.0f) {
        const glm::vec3 p = transform().position();
        left_at = glm::length(glm::vec2(p.x, p.z));
      }
    }
  };
  const float radius = ShippedGameData().ground.boundary_radius;
  // Directions clear of both sets of stumps, which would stop a probe sent along the pitch.
  for (const float degrees : {10.0f, 37.0f, 90.0f, 161.0f, 250.0f}) {
    for (const float height : {0.2f, 30.0f}) {
      SCOPED_TRACE(testing::Message() << degrees << " degrees, " << height << " m up");
      engine::SceneObject& probe = world().CreateObject("probe");
      probe.set_layer(PhysicsLayers::kBall);  // the rope is there for balls only
      probe.transform().set_position({0.0f, height, 0.0f});
      auto& body = probe.AddComponent<engine::RigidBody>();
      body.set_use_gravity(false);
      probe.AddComponent<engine::SphereCollider>().set_radius(0.036f);
      RopeLog& log = probe.AddComponent<RopeLog>();
      world().FlushCreated();
      const float a = glm::radians(degrees);
      body.set_velocity(glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 30.0f);
      Run(3.0f);
      // Reported at the end of the step that took it out: up to two steps of 0.6 m past the line.
      EXPECT_NEAR(log.left_at, radius + 0.6f, 1.0f);
      probe.Destroy();
      world().Step(kFrame);
    }
  }
}

}  // namespace
