#include "game/fielding/goal_keeper.h"

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/batting/batsman_controller.h"
#include "game/core/delivery_events.h"
#include "game/delivery/ball.h"
#include "game/fielding/ball_handling.h"
#include "game/fielding/ground_moves.h"
#include "game/scoring/score_card_manager.h"

namespace {

constexpr float kRunSpeed = 10.0f;        // units per second up to the stumps
constexpr float kAtStumps = 1.0f;         // close enough to take a throw
constexpr float kStumpsImpulse = 10.0f;   // along his forward axis, into each stump

bool StrikerRunning() { return BatsmanController::_striker && BatsmanController::_striker->running; }

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------------------

void GoalKeeper::OnCreate() {
  _ref = _handRef ? &_handRef->object() : nullptr;
  published_ref_ = _ref;
  if (_coll) _coll->set_enabled(false);
}

void GoalKeeper::OnActivate() {
  catch_ball_ = OnCatchBall.Subscribe([this](engine::Collider& other) { CollectBall(other); });
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] { ResetPos(); });
  hit_event_ = ScoreCardManager::OnHitEvent.Subscribe(
      [this](cricketeventType type, float distance) { Celeberate(type, distance); });
}

void GoalKeeper::OnDeactivate() {
  catch_ball_.Reset();
  new_ball_.Reset();
  hit_event_.Reset();
}

// His gloves may already be gone with him, so the pointer is only compared, never followed.
void GoalKeeper::OnDestroy() {
  if (_ref == published_ref_) _ref = nullptr;
}

// ---- a new delivery --------------------------------------------------------------------------------------

void GoalKeeper::ResetPos() {
  if (_keeperPosition) transform().set_position(_keeperPosition->position());
  if (_stumpingPosition) FaceHorizontally(transform(), _stumpingPosition->position());
  reached = false;
  Trigger("newball");
}

// ---- up to the stumps after a hit ------------------------------------------------------------------------

void GoalKeeper::OnFrame() {
  Ball* ball = Ball::Current();
  if (ball && ball->_balldata.hitbyBat && !goingtostumps && !reached) StartSequence(GotoStumps());
}

engine::Sequence GoalKeeper::GotoStumps() {
  goingtostumps = true;
  co_await engine::Wait(0.5f);
  if (_stumpingPosition) {
    FaceHorizontally(transform(), _stumpingPosition->position());
    if (_anim) _anim->SetBool("Run", true);
    float distance = glm::distance(transform().position(), _stumpingPosition->position());
    while (distance > kAtStumps) {
      transform().set_position(MoveTowards(transform().position(), _stumpingPosition->position(),
                                           kRunSpeed * world().time().delta_time));
      distance = glm::distance(transform().position(), _stumpingPosition->position());
      co_await engine::EndOfFrame();
    }
    if (_anim) _anim->SetBool("Run", false);
  }
  if (Ball* ball = Ball::Current()) FaceHorizontally(transform(), ball->transform().position());
  co_await engine::Wait(0.5f);
  goingtostumps = false;
  reached = true;
}

// ---- catching --------------------------------------------------------------------------------------------

void GoalKeeper::CatchBall(const std::string& Id) {
  if (catching) return;
  // A throw coming in opens the gloves only in front of him.
  Ball* ball = Ball::Current();
  if (ball && ball->_balldata.throwBall && Id != kCenterZone) return;
  StartSequence(TryToCatchBall(Id));
}

engine::Sequence GoalKeeper::TryToCatchBall(std::string ID) {
  catching = true;
  Trigger(ID);
  if (_coll) _coll->set_enabled(true);
  float t = 0.0f;
  while (t < kGlovesOpenSeconds) {
    co_await engine::NextFrame();
    t += world().time().delta_time;
  }
  if (_coll) _coll->set_enabled(false);
  catching = false;
}

void GoalKeeper::CollectBall(engine::Collider& other) {
  Ball* ball = Ball::Current();
  if (!ball) return;
  BallData& d = ball->_balldata;
  d.hitByKeeper = true;
  d.pickedUp = true;  // no fielder can take it now

  engine::SceneObject& held = other.object();
  HideTrail(held);
  if (_handRef) AttachToHand(held, *_handRef, true);
  StopInHand(held);
  for (engine::Collider* c : held.GetComponentsInChildren<engine::Collider>(true)) c->set_enabled(false);

  // What the ball comes to. Taken straight off the bat it is never a catch: with the batsmen standing it is a
  // dot ball. Taken off the bat while they run, thrown in or not, he goes for the run-out: a ball in his
  // gloves ends the running (left alone, the batsmen would run on until the time-out).
  if (!d.hitbyBat || !StrikerRunning()) {
    d.ballFinished = true;
    ScoreCardManager::Miss();
    return;
  }
  d.throwBall = true;  // back at the stumps: no further run may start
  StartSequence(RunOut());
}

// ---- the run-out decision --------------------------------------------------------------------------------

engine::Sequence GoalKeeper::RunOut() {
  if (_stumpingPosition) FaceHorizontally(transform(), _stumpingPosition->position());
  co_await engine::EndOfFrame();
  Trigger("runout");
  co_await engine::Wait(0.5f);
  const glm::vec3 knock = transform().forward() * kStumpsImpulse;
  for (engine::SceneObject* stump : _wickets) {
    if (!stump) continue;
    if (auto* body = stump->GetComponent<engine::RigidBody>()) body->AddImpulse(knock);
  }
  // Out only if the striker is still between the wickets when the stumps are broken, half a second after
  // the take: a run completed in that half second stands.
  Ball* ball = Ball::Current();
  if (BatsmanController* striker = BatsmanController::_striker) {
    const bool out = striker->running;
    if (out && ball) ball->_balldata.runOut = true;
    ScoreCardManager::RunOut(out ? 1 : 0);
  }
  if (ball) ball->_balldata.ballFinished = true;
}

// ---- reactions -------------------------------------------------------------------------------------------

void GoalKeeper::Celeberate(cricketeventType _ctype, float /*sixDistance*/) {
  if (_ctype == cricketeventType::Out) Trigger("celeberate");
}

void GoalKeeper::Trigger(const std::string& name) {
  if (_anim) _anim->SetTrigger(name);
}
