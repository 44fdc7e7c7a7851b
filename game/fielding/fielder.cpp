#include "game/fielding/fielder.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "game/batting/batsman_controller.h"
#include "game/core/delivery_events.h"
#include "game/core/innings_state.h"
#include "game/core/keeper_point.h"
#include "game/core/second_chance.h"
#include "game/delivery/ball.h"
#include "game/fielding/ball_handling.h"
#include "game/fielding/ground_moves.h"

namespace {

glm::vec3 PositionOf(const Ball& ball) { return ball.transform().position(); }

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------------------

void Fielder::OnActivate() {
  faced_ = false;  // a clone's copy of the source's facing says nothing of its own transform
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] { ResetPos(); });
  ResetPos();
}

void Fielder::OnDeactivate() { new_ball_.Reset(); }

// ---- a new ball ------------------------------------------------------------------------------------------

float Fielder::DistanceToTarget() const {
  return Target ? glm::distance(transform().position(), Target->position()) : 0.0f;
}

void Fielder::ResetPos() {
  if (_fieldPos) transform().set_position(_fieldPos->transform().position());
  myState = State::Idle;
  // The farther out he stands, the wider he reacts, the earlier he stops short of the ball and the faster he
  // runs: a deep fielder covers the outfield, one close to the bat reacts to what comes at him.
  Range = std::clamp(DistanceToTarget(), 10.0f, 50.0f);
  StopDistance = std::clamp(Range / 10.0f, 1.5f, 4.0f);
  Speed = std::clamp(Range / 5.0f, 5.0f, 12.0f);
  if (_debugSphere) _debugSphere->transform().set_local_scale(glm::vec3(Range, 1.0f, Range));
  pickedUP = false;
  throwing = false;
  picking = false;
  caught = false;
}

// ---- every frame -----------------------------------------------------------------------------------------

void Fielder::OnFrame() {
  if (Ball* ball = Ball::Current()) Distance = glm::distance(transform().position(), PositionOf(*ball));
  switch (myState) {
    case State::Idle:
      Idle();
      break;
    case State::Chase:
      if (!picking && !pickedUP) {
        Chase();
      } else {
        myState = State::Idle;
      }
      break;
    case State::Pick:
      // Stays in Pick until his own take, or the next ball, moves him on.
      if (!picking && !pickedUP) StartSequence(PickupBall());
      break;
    case State::Throw:
      if (!throwing && !picking && _myball) StartSequence(ThrowBall());
      break;
    case State::Celebrate:
      Celeberate();
      break;
  }
}

void Fielder::Idle() {
  if (!throwing && BatsmanController::_striker && BatsmanController::_striker->_strikerPosition) {
    FaceStriker(BatsmanController::_striker->_strikerPosition->position());
  }
  SetRun(false);
  Ball* ball = Ball::Current();
  if (_myball && pickedUP && !throwing && ball && !ball->_balldata.throwBall) myState = State::Throw;
  // The reaction time is kept while there is nothing to react to.
  if (!ball || throwing) return;

  const BallData& d = ball->_balldata;
  const bool within_reach = Distance < Range || HorizontalDistance(transform().position(), PositionOf(*ball)) < Range;
  // Only a ball off the bat or the body is fielded: a bye and a throw on its way in start nobody.
  if (within_reach && (d.hitbyBat || d.hitByPlayer) && !pickedUP && !d.throwBall && !picking) {
    wait += world().time().delta_time;
    if (wait > Fielderwait) myState = State::Chase;
    return;
  }
  wait = 0.0f;
}

void Fielder::FaceStriker(const glm::vec3& striker) {
  engine::Transform& own = transform();
  if (faced_ && striker == faced_striker_ && own.version() == faced_version_ && own.position() == faced_from_) return;
  FaceHorizontally(own, striker);
  faced_ = true;
  faced_striker_ = striker;
  faced_from_ = own.position();
  faced_version_ = own.version();
}

void Fielder::Chase() {
  Ball* ball = Ball::Current();
  if (!ball || ball->_balldata.hitbyBoundry) {
    myState = State::Idle;
    return;
  }
  SetRun(true);
  const glm::vec3 at = PositionOf(*ball);
  FaceHorizontally(transform(), at);
  // He runs along the ground at his own height, whatever the ball's.
  const glm::vec3 here = transform().position();
  transform().set_position(MoveTowards(here, glm::vec3(at.x, here.y, at.z), Speed * world().time().delta_time));
  if (Distance < StopDistance && !pickedUP && !ball->_balldata.LegBeforeWicket) myState = State::Pick;
}

void Fielder::Celeberate() {
  if (auto* body = object().GetComponent<engine::RigidBody>()) body->set_velocity(glm::vec3(0.0f));
  Trigger("dead");
}

// ---- the take --------------------------------------------------------------------------------------------

engine::Sequence Fielder::PickupBall() {
  Ball* ball = Ball::Current();
  if (!ball || ball->_balldata.pickedUp || ball->_balldata.hitbyBoundry || ball->_balldata.LegBeforeWicket ||
      ball->_balldata.hitByWicket) {
    myState = State::Idle;
    co_return;
  }
  BallData& d = ball->_balldata;
  _myball = engine::MakeWeak(ball);
  pickedUP = true;
  engine::Log::Debug("Picking");
  TrailOff(ball->object());
  d.pickedUp = true;
  picking = true;

  // A catch is decided by the record alone: off the bat and not yet grounded, at any height.
  if (!d.hitbyGround && d.hitbyBat) {
    caught = true;
    Trigger("Catch");
  } else {
    caught = false;
    Trigger(PositionOf(*ball).y < 2.0f ? "PickUp" : "HighPick");
  }
  StopInHand(ball->object());
  if (_ref) AttachToHand(ball->object(), *_ref, false);

  co_await engine::EndOfFrame();
  co_await engine::Wait(0.5f);

  Ball* held = _myball.get();
  if (held && caught) {
    held->_balldata.ballcaught = true;
    // The player's own batsman may be given a second chance; the offer then decides how the ball ends.
    if (InningsState::_1stTeamBat && !held->_balldata._noBall) {
      SecondChance::OnOffer.Raise();
    } else {
      held->_balldata.ballFinished = true;
    }
  }
  picking = false;
  myState = State::Idle;
}

// ---- the throw -------------------------------------------------------------------------------------------

engine::Sequence Fielder::ThrowBall() {
  engine::Log::Debug("Throw");
  throwing = true;
  if (Target) FaceAlong(transform(), Target->position() - transform().local_position());
  if (Ball* ball = _myball.get(); ball && !ball->_balldata.throwBall) {
    Trigger(DistanceToTarget() > 20.0f ? "Throw" : "underThrow");
  }
  co_await engine::Wait(3.0f);
  // The release comes from the throw clip; wait for it.
  for (;;) {
    Ball* ball = _myball.get();
    if (!ball) co_return;
    if (ball->_balldata.throwBall) break;
    co_await engine::NextPhysicsStep();
  }
  // throwing stays set until the next ball: he neither turns back to the striker nor reacts again.
  myState = State::Idle;
}

engine::Sequence Fielder::OnBallThrow() {
  Ball* ball = _myball.get();
  if (!ball || ball->_balldata.hitbyBoundry) co_return;
  engine::Log::Debug("Throwing");
  ThrowTrail(ball->object(), 0.1f, 0.5f);
  if (_ref) {
    ball->transform().set_local_position(_ref->local_position());
    ball->transform().set_local_rotation(_ref->local_rotation());
  }
  co_await engine::EndOfFrame();

  ball = _myball.get();
  if (!ball) co_return;
  LetGo(ball->object());
  if (!ball->_balldata.throwBall) {
    // A long throw goes to the target over the stumps; a short one straight into the keeper's gloves, a little
    // higher so it does not skim the ground.
    engine::SceneObject* keeper_hand = KeeperPoint::_ref;
    const bool long_throw = DistanceToTarget() > 10.0f;
    if (Target && (long_throw || !keeper_hand)) {
      ball->OnBallFlight(Target->position(), firingAngle, gravity, true, &transform(), false);
    } else if (keeper_hand) {
      ball->OnBallFlight(keeper_hand->transform().position(), firingAngle + 5.0f, gravity, true, &transform(), false);
    }
  }
  ball->_balldata.throwBall = true;
}

// ---- animation -------------------------------------------------------------------------------------------

void Fielder::Trigger(const char* name) {
  if (_anim) _anim->SetTrigger(name);
}

void Fielder::SetRun(bool running) {
  if (!_anim) return;
  if (run_set_on_ == _anim && run_set_ == running && run_set_version_ == _anim->parameters_version()) return;
  _anim->SetBool("Run", running);
  run_set_on_ = _anim;
  run_set_ = running;
  run_set_version_ = _anim->parameters_version();
}
