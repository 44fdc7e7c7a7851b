/*
 * Plays scripted balls in step with the match's own announcements. Each new-ball event starts one
 * Deliver() sequence, which draws an outcome from the seeded mix, waits out the bowler's timing,
 * raises the throw event and creates a Ball. It then writes the outcome into the ball's record and
 * either marks the ball finished or passes a dismissal to the second-chance offer. Waits lie
 * between these steps, so the ball is checked again after each one before it is touched.
 */
#include "scripted_delivery_source.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/delivery/ball.h"
#include "game/delivery/bowler.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/reward_ad_panels.h"
#include "game/match/match_manager.h"
#include "game/scoring/score_card_manager.h"

const char* ScriptedDeliverySource::Name(Outcome o) {
  switch (o) {
    case Outcome::Dot: return "dot";
    case Outcome::Single: return "single";
    case Outcome::Two: return "two";
    case Outcome::Three: return "three";
    case Outcome::Four: return "four";
    case Outcome::Six: return "six";
    case Outcome::Wide: return "wide";
    case Outcome::NoBallRuns: return "no-ball";
    case Outcome::Bowled: return "bowled";
    case Outcome::Caught: return "caught";
    case Outcome::Lbw: return "lbw";
    case Outcome::RunOut: return "run out";
  }
  // Reached only by a value outside the enum, since every outcome returns above.
  return "?";
}

void ScriptedDeliverySource::OnActivate() {
  // The handler captures this object, so the subscription is kept in a member and dropped in
  // OnDeactivate().
  new_ball_ = BowlingUiManager::OnNewBall.Subscribe([this] { StartSequence(Deliver()); });
}

void ScriptedDeliverySource::OnDeactivate() { new_ball_.Reset(); }

ScriptedDeliverySource::Outcome ScriptedDeliverySource::Draw() {
  struct Weight {
    Outcome outcome;
    int weight;
  };
  // Weights per hundred balls.
  static constexpr Weight kUsual[] = {
      {Outcome::Dot, 30},  {Outcome::Single, 24}, {Outcome::Two, 9},     {Outcome::Three, 3},
      {Outcome::Four, 10}, {Outcome::Six, 5},     {Outcome::Wide, 4},    {Outcome::NoBallRuns, 3},
      {Outcome::Bowled, 4}, {Outcome::Caught, 4}, {Outcome::Lbw, 2},     {Outcome::RunOut, 2},
  };
  // Has no twos, threes or boundaries, so a side loses wickets while scoring slowly.
  static constexpr Weight kCollapse[] = {
      {Outcome::Dot, 30},    {Outcome::Single, 8}, {Outcome::Wide, 2}, {Outcome::NoBallRuns, 2},
      {Outcome::Bowled, 22}, {Outcome::Caught, 20}, {Outcome::Lbw, 6}, {Outcome::RunOut, 10},
  };
  // Being caught is the only dismissal here, at 2 in 100.
  static constexpr Weight kSlog[] = {
      {Outcome::Dot, 10},  {Outcome::Single, 15}, {Outcome::Two, 10},    {Outcome::Four, 30},
      {Outcome::Six, 25},  {Outcome::Wide, 5},    {Outcome::NoBallRuns, 3}, {Outcome::Caught, 2},
  };
  // Walks the table, taking each weight off the pick until it falls inside one. In the usual mix a
  // pick of 60 loses 30 for the dot and 24 for the single; the 6 left is below 9, so the ball is a
  // two. Weights are summed on each draw, so a table need not add up to 100.
  const auto draw = [this](const auto& mix) {
    int total = 0;
    for (const Weight& m : mix) total += m.weight;
    int pick = random_.Range(0, total);
    for (const Weight& m : mix) {
      if (pick < m.weight) return m.outcome;
      pick -= m.weight;
    }
    return Outcome::Dot;
  };
  switch (mix_) {
    case Mix::Collapse: return draw(kCollapse);
    case Mix::Slog: return draw(kSlog);
    case Mix::Usual: break;
  }
  return draw(kUsual);
}

engine::Sequence ScriptedDeliverySource::Deliver() {
  // Drawn and counted at the announcement, before any wait, so the counts include a ball that is
  // removed before its outcome is written.
  const Outcome outcome = Draw();
  ++bowled_[outcome];
  ++deliveries_;
  // Everyone else hears the announcement with the bowler still at his mark; the run-up starts afterwards.
  co_await engine::Wait(kAtTheMark);
  // The scene may have no bowler, and the delivery then goes ahead without him.
  if (Bowler* bowler = Bowler::_bowler) bowler->_bowlerReady = false;
  co_await engine::Wait(kRunUp);
  // Set before the throw is raised, so that its listeners and the new ball can already see it.
  BowlingUiManager::NoBall = outcome == Outcome::NoBallRuns;
  BowlingUiManager::OnThrowBall.Raise();

  engine::SceneObject& ball_object = world().CreateObject("Ball");
  ball_object.set_tag("Ball");
  Ball& ball = ball_object.AddComponent<Ball>();
  // Other code runs during the waits and may remove the ball. The plain reference would then
  // dangle, so this handle is tested before each use that follows a wait.
  auto weak = engine::MakeWeak(&ball);
  co_await engine::Wait(0.6f);  // the flight; the ball has had its first frame
  if (!weak) co_return;
  BallData& d = ball._balldata;
  d._ballvelocity = random_.Range(110.0f, 145.0f);
  bool offer_second_chance = false;
  switch (outcome) {
    case Outcome::Dot:
      d.hitByPitch = true;
      d.hitByKeeper = true;
      ScoreCardManager::Miss();
      break;
    case Outcome::Single:
    case Outcome::Two:
    case Outcome::Three:
      d.hitbyBat = d.hitbyGround = true;
      d.groundhits = 1;
      d._groundHitDistance = random_.Range(8.0f, 40.0f);
      // Runs between the wickets go into runningScore, while boundaries and the wide's extra go
      // into _ScoreToAdd.
      d.runningScore = outcome == Outcome::Single ? 1 : outcome == Outcome::Two ? 2 : 3;
      d.pickedUp = d.throwBall = d.hitByKeeper = true;
      break;
    case Outcome::Four:
      d.hitbyBat = d.hitbyGround = d.hitbyBoundry = true;
      d.groundhits = 2;
      d._groundHitDistance = random_.Range(15.0f, 45.0f);
      d._ScoreToAdd += 4;
      break;
    case Outcome::Six:
      // Unlike the four, a six sets no ground contact; that is what sets the two records apart
      // besides the runs and the distance.
      d.hitbyBat = d.hitbyBoundry = true;
      d._groundHitDistance = random_.Range(70.0f, 98.0f);
      d._ScoreToAdd += 6;
      break;
    case Outcome::Wide:
      d._wideball = true;
      d._ScoreToAdd += 1;
      d.hitByKeeper = true;
      ScoreCardManager::Miss();
      break;
    case Outcome::NoBallRuns:
      d.hitbyBat = d.hitbyGround = true;
      d.groundhits = 1;
      d.runningScore = random_.Range(0, 3);
      d.hitByKeeper = true;
      break;
    case Outcome::Bowled:
      d.hitByPitch = d.hitByWicket = true;
      // Bowled, caught and leg-before can be offered again. A run-out leaves this false and ends
      // the ball directly.
      offer_second_chance = true;
      break;
    case Outcome::Caught:
      d.hitbyBat = d.ballcaught = d.pickedUp = true;
      offer_second_chance = true;
      break;
    case Outcome::Lbw:
      d.hitByPitch = d.hitByPlayer = d.LegBeforeWicket = true;
      offer_second_chance = true;
      break;
    case Outcome::RunOut:
      d.hitbyBat = d.hitbyGround = true;
      d.groundhits = 1;
      d.runningScore = random_.Range(0, 2);
      d.pickedUp = d.throwBall = d.hitByKeeper = d.runOut = true;
      ScoreCardManager::RunOut(1);  // the keeper breaks the wicket with the striker short of his ground
      break;
  }
  BowlingUiManager::NoBall = false;
  co_await engine::Wait(0.4f);
  // The record is part of the ball, so it too is gone if the ball was removed during the wait.
  if (!weak) co_return;
  // A dismissal of the player's own batsman goes to the second-chance offer, which decides the ball's end.
  if (offer_second_chance && MatchManager::_1stTeamBat && !d._noBall && RewardAdPanels::Instance) {
    RewardAdPanels::Instance->GetAChanceOnOut();
  } else {
    // The ball is marked finished here only when no offer is made; marking it in both cases would
    // end the delivery while the player is still deciding.
    d.ballFinished = true;
  }
  // He walks back and waits: only the next announcement makes him ready again.
}
