/*
 * Sets up a net session and keeps it going through events. OnCreate dresses both figures, gives
 * the player one side and stops time; StartBtn lets time run and asks for the first ball. A
 * finished ball then passes from Onballfinished through the subscription to AddToThisOver, which
 * asks for the next one. Each throw separately starts assignBall, which names the new ball and
 * hands its capsule to the nets.
 */
#include "game/practice/practice_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cloth.h"
#include "engine/ui/canvas_group.h"
#include "game/batting/batting_ui_manager.h"
#include "game/core/app_controller.h"
#include "game/core/delivery_events.h"
#include "game/core/teams.h"
#include "game/delivery/ball.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/ads_manager.h"
#include "game/squads/character_stats.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// Player `slot` of team `team_id`'s eleven on `figure`.
void Dress(CharacterStats* figure, int team_id, int slot) {
  if (!figure) return;
  const Team team = Teams::TeamOrStandIn(team_id);
  const PlayerRef& record = team._players[static_cast<std::size_t>(slot)];
  if (!record) return;
  figure->_playerStats = record;
  figure->ApplyPhyisque();
}

constexpr int kLastSlot = 10;

// The computer's side shows no controls: its group is see-through and takes no touch.
void HideControls(engine::Component* controls) {
  if (!controls) return;
  // Only the group is changed, not the object's active state, because OnCreate switches both
  // managers' objects on afterwards.
  if (auto* group = controls->object().GetComponent<engine::CanvasGroup>()) {
    group->set_alpha(0.0f);
    group->set_interactable(false);
    group->set_blocks_touches(false);
  }
}

}  // namespace

void PracticeManager::OnCreate() {
  if (AdsManager::instance) AdsManager::instance->CloseBannerAd();
  // With trainingtype 0 the player bats: T1 gives the opener and T2 the bowler from slot 10. With
  // any other value the two teams swap roles.
  const bool bowling = AppController::trainingtype != 0;
  // The player's own team always takes the player's side: the eleventh man bowls, the opener bats.
  Dress(_batsman, bowling ? AppController::T2 : AppController::T1, 0);
  Dress(_bowler, bowling ? AppController::T1 : AppController::T2, kLastSlot);
  if (bowling) {
    if (_bowingManager) _bowingManager->BowlingAi = false;
    HideControls(_battingManager);
    Show(bowlingTut, true);
  } else {
    if (_battingManager) _battingManager->BattingAi = false;
    HideControls(_bowingManager);
    Show(battingTut, true);
  }
  if (_battingManager) _battingManager->object().SetActive(true);
  if (_bowingManager) _bowingManager->object().SetActive(true);
  Show(_bowlerObject, true);
  Show(_batsmanObject, true);
  world().set_time_scale(0.0f);
}

void PracticeManager::OnActivate() {
  finished_ = OnBallFinished.Subscribe([this](BallData& data) { AddToThisOver(data); });
  thrown_ = DeliveryEvents::OnThrowBall.Subscribe([this] { AssignBall(); });
}

// Both handlers capture this component, and the events are static, so the subscriptions must be
// dropped before it goes out of use.
void PracticeManager::OnDeactivate() {
  finished_.Reset();
  thrown_.Reset();
}

// The live ball's own record is raised in preference to the argument. With no live ball a default
// record goes out instead, so the next delivery still follows.
void PracticeManager::Onballfinished(BallData& _thisBall) {
  if (Ball* ball = Ball::_ball.get()) {
    OnBallFinished.Raise(ball->_balldata);
    return;
  }
  (void)_thisBall;
  BallData none;
  OnBallFinished.Raise(none);
}

void PracticeManager::AddToThisOver(BallData&) {
  engine::Log::Debug("Test");
  NewBall();
}

void PracticeManager::NewBall() { DeliveryEvents::OnNewBall.Raise(); }

void PracticeManager::StartBtn() {
  world().set_time_scale(1.0f);
  Show(bowlingTut, false);
  Show(battingTut, false);
  NewBall();
}

// The ball is found by name, so this relies on assignBall having named it. The player may leave
// while the tutorial still holds time at 0, hence the scale is restored before the menu loads.
void PracticeManager::Home() {
  if (engine::SceneObject* ball = world().Find(kBallName)) ball->Destroy();
  world().set_time_scale(1.0f);
  StopAllSequences();
  world().LoadScene(SceneNumber::Menu);
}

void PracticeManager::AssignBall() { StartSequence(assignBall()); }

engine::Sequence PracticeManager::assignBall() {
  // The released copy takes its place as the current ball before the next frame; named then, the home control
  // finds it for as long as it flies.
  co_await engine::NextFrame();
  if (Ball* ball = Ball::_ball.get()) ball->object().set_name(kBallName);
  co_await engine::Wait(0.5f);
  // The ball is looked up again because the one named half a second ago may have gone or been
  // replaced.
  Ball* ball = Ball::_ball.get();
  engine::CapsuleCollider* capsule = ball ? ball->object().GetComponentInChildren<engine::CapsuleCollider>(true) : nullptr;
  // Without a capsule the nets keep the collider they were last given.
  if (!capsule) co_return;
  for (engine::Cloth* net : _cloth) {
    engine::Log::Debug("collider:" + capsule->object().name());
    net->SetCapsuleColliders({capsule});
  }
}
