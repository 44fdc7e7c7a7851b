#include "game/delivery/ball.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/core/app_controller.h"
#include "game/core/crowd_state.h"
#include "game/core/delivery_events.h"
#include "game/core/innings_state.h"
#include "game/core/keeper_point.h"
#include "game/core/practice_events.h"
#include "game/core/projectile_arc.h"
#include "game/core/score_events.h"
#include "game/core/second_chance.h"
#include "game/delivery/ball_trail.h"
#include "game/sound/commentator.h"

namespace {

// Both the stumps' knock and the push that ends a throw.
constexpr float kPush = 20.0f;
// The swing flight aims this low at the swing reference, so the ball keeps falling towards the keeper.
constexpr float kSwingTargetHeight = -0.5f;

Commentator* Voice() { return Commentator::_instance; }
bool InTraining() { return AppController::mode == GameMode::Training; }

}  // namespace

void Ball::OnCreate() {
  // In the nets nobody collects every ball, so each one ends on its own at the latest five seconds in.
  if (InTraining()) StartSequence(waitAndFinishBall(5.0f));
}

void Ball::OnStart() {
  _ball = engine::MakeWeak(this);
  Body();
  _balldata._noBall = DeliveryEvents::NoBall;
  if (_balldata._noBall) _balldata._ScoreToAdd += 1;
}


engine::RigidBody* Ball::Body() {
  if (!rb) rb = object().GetComponent<engine::RigidBody>();
  return rb;
}

void Ball::SetGravity(bool on) {
  if (engine::RigidBody* body = Body()) body->set_use_gravity(on);
}

engine::Collider* Ball::OwnCollider() const {
  engine::Collider* any = nullptr;
  for (engine::Collider* c : object().GetComponents<engine::Collider>()) {
    if (!c->is_trigger()) return c;
    if (!any) any = c;
  }
  return any;
}

// ---- flights ----

void Ball::OnBallFlight(glm::vec3 target, float angle, float flight_gravity, bool ignorebat, engine::Transform* fielder,
                        bool reached) {
  gravity = flight_gravity;
  StartSequence(SimulateProjectile(target, angle, flight_gravity, ignorebat, fielder, reached));
}

engine::Sequence Ball::SimulateProjectile(glm::vec3 target, float angle, float g, bool ignoreBat,
                                          engine::Transform* fielder, bool /*reached*/) {
  engine::Transform& t = transform();
  BallData& data = _balldata;
  // A ball already in the keeper's gloves has nowhere to fly.
  if (!InTraining() && KeeperPoint::_ref &&
      glm::distance(t.position(), KeeperPoint::_ref->transform().position()) < 0.00001f) {
    co_return;
  }
  const glm::vec3 offset = ignoreBat && fielder ? fielder->forward() : glm::vec3(0.0f);
  const std::optional<ProjectileArc> arc = ProjectileArc::For(glm::distance(t.position(), target), angle, g);
  if (!arc) {
    // No launch speed carries the ball there at this angle: the physics moves it on from where it is.
    SetGravity(true);
    co_return;
  }
  const float Vx = arc->Vx;
  const float Vy = arc->Vy;
  const float flightDuration = arc->flightDuration;

  const glm::vec3 face = ignoreBat ? target - offset : target;
  if (glm::distance(face, t.position()) > 0.0f) t.LookAt(face);

  float elapse_time = 0.0f;
  const float pace = ignoreBat ? 1.0f : flightPace;
  while (elapse_time < flightDuration && (ignoreBat || !(data.hitbyBat || data.hitByPlayer)) &&
         !(data.hitByKeeper || data.hitByWicket)) {
    const float dt = world().time().delta_time * pace;
    t.Translate(t.TransformDirection({0.0f, (Vy - gravity * elapse_time) * dt, Vx * dt}));
    elapse_time += dt;
    // The scripted arc stands in for gravity while it runs.
    if (!(data.hitbyBat || data.hitByKeeper || ignoreBat)) SetGravity(false);
    co_await engine::NextFrame();
  }

  if (!ignoreBat) {
    SetGravity(true);
    co_return;
  }
  // The end of a throw: a push from where it came down, straight at the keeper's gloves.
  SetGravity(true);
  if (engine::RigidBody* body = Body()) {
    body->set_velocity(glm::vec3(0.0f));
    body->set_angular_velocity(glm::vec3(0.0f));
  }
  if (KeeperPoint::_ref) {
    const glm::vec3 gloves = KeeperPoint::_ref->transform().position();
    if (glm::distance(gloves, t.position()) > 0.0f) t.LookAt(gloves);
  }
  co_await engine::EndOfFrame();
  if (engine::RigidBody* body = Body()) body->AddImpulse(t.forward() * kPush);
}

engine::Sequence Ball::SwingBall() {
  swinging = true;
  const float x = DeliveryEvents::sBowlingAim ? DeliveryEvents::sBowlingAim->transform().local_position().x : 0.0f;
  // A fuller length leaves the bounce more steeply.
  const float _dist = 10.0f - 20.0f * std::fabs(x);
  // Right swings the ball to the right of the bowler's picture, which from his end is -z (a right-hander's leg).
  const float xPos = _balltype == BallSwing::Right ? _intensity * RightSwing / 100.0f * -swingReach
                                                   : _intensity * LeftSwing / 100.0f * swingReach;
  co_await engine::EndOfFrame();
  if (!DeliveryEvents::SwingRef) co_return;  // nothing to swing towards: the physics carries the ball on
  const glm::vec3 ref = DeliveryEvents::SwingRef->transform().position();
  const glm::vec3 target{ref.x, kSwingTargetHeight, ref.z + xPos};
  gravity = std::clamp(gravity, 5.0f, 9.0f);
  StartSequence(SimulateProjectile(target, _dist, gravity, false, nullptr, false));
}

engine::Sequence Ball::AdjustBall() {
  co_await engine::Wait(1.0f);
  BallTrail* own = object().GetComponent<BallTrail>();
  if (!own) co_return;
  own->emitting = true;
  if (_shashkay) own->CopyLook(*_shashkay);
}

engine::Sequence Ball::waitAndFinishBall(float waitTime) {
  waiting = true;
  co_await engine::Wait(waitTime);
  _balldata.ballFinished = true;
  waiting = false;
}

// ---- contacts ----

void Ball::OnTriggerEnter(engine::Collider& other) {
  BallData& d = _balldata;
  const std::string& volume = other.object().tag();
  if (volume == "Bat") {
    if (!d.hitbyBat) {
      d.hitbyBat = true;
      _bathitpos = transform().position();
      StartSequence(AdjustBall());
    }
  } else if (volume == "Wicket") {
    if (!d.hitByWicket) SetGravity(true);  // it drops naturally onto the stumps
  } else if (volume == "Keeper") {
    StopAllSequences();
    if (engine::Collider* own = OwnCollider()) KeeperPoint::OnCatchBall.Raise(*own);
  } else if (volume == "wideColliders") {
    if (!(d.hitbyBat || d.hitByPlayer || d._noBall || d.hitByWicket || d._wideball)) {
      d._wideball = true;
      d._ScoreToAdd += 1;
    }
  }
}

void Ball::OnCollision(const engine::Collision& collision) {
  BallData& d = _balldata;
  if (!collision.other) return;
  SayTheSix();  // it has come down beyond the rope, on the ground or into whatever stands there
  const std::string& surface = collision.other->object().tag();
  const glm::vec3 here = transform().position();
  if ((surface == "Ground" || surface == "Pitch") && d.hitbyBat) {
    // Measured at the first landing even beyond the boundary, where it no longer counts as a ground hit.
    if (d.groundhits <= 0) d._groundHitDistance = glm::distance(_bathitpos, here);
    if (!d.hitbyBoundry) {
      d.hitbyGround = true;
      d.groundhits += 1;
    }
  }
  if (surface == "Pitch" && !d.hitbyBat && !d.hitByPitch) {
    d.hitByPitch = true;
    if (!swinging) StartSequence(SwingBall());
  }
  if (surface == "Wicket" && !d.hitByWicket) {
    SetGravity(true);
    engine::RigidBody* stump = collision.other_body ? collision.other_body : collision.other->attached_rigidbody();
    if (stump) stump->AddImpulse(transform().forward() * kPush);
    d.hitByWicket = true;
    if (InningsState::_1stTeamBat && !d._noBall) {
      // The player's own batsman is bowled: the second-chance offer decides how this ball ends.
      SecondChance::OnOffer.Raise();
    } else if (!waiting) {
      StartSequence(waitAndFinishBall(1.0f));
    }
  }
}

void Ball::OnTriggerExit(engine::Collider& other) {
  BallData& d = _balldata;
  if (other.object().tag() != "Boundry" || d.hitbyBoundry) return;
  d.hitbyBoundry = true;
  Commentator* voice = Voice();
  if (d.hitbyBat && !d.hitbyGround) {
    d._ScoreToAdd += 6;
    six_unsaid_ = true;  // still in the air: said once the picture shows where it comes down
  } else {
    // Along the ground, or without the bat at all.
    d._ScoreToAdd += 4;
    if (voice) voice->SayFour();
  }
  if (!waiting) {
    CrowdState::onHitBoundary = true;
    StartSequence(waitAndFinishBall(1.0f));
  }
}

// ---- the end of the delivery ----

void Ball::OnPhysicsStep() {
  if (_balldata.ballFinished && !object().destroy_pending()) object().Destroy();
}

void Ball::OnDestroy() {
  StopAllSequences();
  if (_ball.get() == this) _ball.reset();
  // A ball that goes with its scene (restart, home) was never finished: it must not score.
  if (!world().unloading()) HandOff();
}

void Ball::SayTheSix() {
  if (!six_unsaid_) return;
  six_unsaid_ = false;
  if (Commentator* voice = Voice()) voice->SaySix();
}

void Ball::HandOff() {
  if (handed_off_) return;
  handed_off_ = true;
  SayTheSix();  // at the latest as it is scored
  if (InTraining()) {
    PracticeEvents::OnPracticeBallFinished.Raise(_balldata);
    return;
  }
  ScoreEvents::Onballfinished(_balldata);
  ScoreEvents::AddScore(_balldata._ScoreToAdd, _balldata._groundHitDistance);
  CheckBallScore();
}

void Ball::CheckBallScore() {
  BallData& d = _balldata;
  Commentator* voice = Voice();
  if (!d.hitbyBoundry) d._ScoreToAdd += d.runningScore;
  if (d._noBall) {
    if (voice) {
      if (d.runOut) {
        voice->SayrunOut();
      } else if (!d.hitbyBoundry) {
        voice->NoBall();
      }
    }
    ScoreEvents::NoBall();
    if ((d.hitByWicket || d.ballcaught || d.LegBeforeWicket || d.runOut) && d._ScoreToAdd > 1) d._ScoreToAdd -= 1;
    ScoreEvents::NotOut();
    return;
  }
  if (d.hitByWicket) {
    ScoreEvents::Out();
    if (voice) voice->SayBowled();
    return;
  }
  if (d.ballcaught) {
    ScoreEvents::Out();
    if (voice) voice->SayCatch();
    return;
  }
  if (d.LegBeforeWicket) {
    ScoreEvents::Out();
    if (voice) voice->SayLBW();
    return;
  }
  if (d._wideball && !d.hitbyBat) {
    if (voice) voice->WideBall();
    ScoreEvents::WideBall();
    return;
  }
  if (d.runOut) {
    if (voice) voice->SayrunOut();
    return;
  }
  if (d.hitbyBoundry) return;  // its commentary was spoken at the crossing
  if (!voice) return;
  if (d._ScoreToAdd <= 0) {
    voice->BallMiss();
  } else if (d._ScoreToAdd <= 3) {
    voice->SayRun();
  }
}
