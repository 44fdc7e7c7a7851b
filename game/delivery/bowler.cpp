/*
 * Carries a delivery from the bowl request to the reactions after it, as sequences that wait on
 * animation and game time. CheckBowler prepares the model and swing figures, ThrowBall plays the
 * run-up, and DoThrowBall, started separately by the release hook, turns _Power into a force and
 * launches a copy of the ball. The controls must therefore have written _Power, _intensity and
 * _balltype before the release. After launch, the speed display and the appeal find the ball in
 * play through Ball::_ball.
 */
#include "game/delivery/bowler.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/delivery_events.h"
#include "game/core/innings_state.h"
#include "game/core/score_events.h"
#include "game/core/second_chance.h"
#include "game/delivery/ball.h"
#include "game/squads/character_stats.h"

namespace {

// The shown speed of a delivery bowled at full force.
constexpr float kFullForceKmh = 160.0f;
// The celebrations of the animation sets, "C" 1 to 7: every one of them is drawn.
constexpr int kCelebrations = 7;
// Scales the shown speed only and is independent of maxF: with maxF at 500, a full-power ball
// would show about 178.
constexpr float kFullForce = 450.0f;

void Trigger(engine::Animator* anim, const char* name) {
  if (anim) anim->SetTrigger(name);
}

}  // namespace

// Independent of IsSpin: LOS and LLS satisfy both, so they get the mirrored model and the spin
// set.
bool Bowler::IsLeftArm(BowlerType type) {
  return type == BowlerType::LF || type == BowlerType::LMF || type == BowlerType::LOS || type == BowlerType::LLS;
}

bool Bowler::IsSpin(BowlerType type) {
  return type == BowlerType::LOS || type == BowlerType::ROS || type == BowlerType::LLS || type == BowlerType::RLS;
}

void Bowler::OnCreate() { _bowler = this; }

void Bowler::OnDestroy() {
  // Another bowler may have registered since; his pointer must survive this one's removal.
  if (_bowler == this) _bowler = nullptr;
}

void Bowler::OnActivate() {
  _bowlerReady = true;
  CheckBowler();
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] { CheckBowler(); });
  hit_event_ = ScoreEvents::OnHitEvent.Subscribe(
      [this](cricketeventType event, float distance) { show(event, distance); });
  DeliveryEvents::canBall = true;
}

void Bowler::OnDeactivate() {
  _bowlerReady = false;
  new_ball_.Reset();
  hit_event_.Reset();
  DeliveryEvents::canBall = false;
}

void Bowler::CheckBowler() {
  _bowlerReady = true;
  // His own object is searched before the model's. With no record on either, the present type and
  // swing stay and are still applied below.
  const CharacterStats* looks = object().GetComponent<CharacterStats>();
  if (!looks && _anim) looks = _anim->object().GetComponent<CharacterStats>();
  if (looks && looks->_playerStats) {
    const PlayerStats& player = *looks->_playerStats;
    _mBolwertype = player._mBolwertype;
    RightSwing = player.RightSwing;
    LeftSwing = player.LeftSwing;
    // Overwritten by the meter before every release, so it never shapes a delivery.
    _Power = static_cast<float>(player.bowlingForce);
  }
  const int type = static_cast<int>(_mBolwertype);
  if (type < 0 || type > 7) return;  // an unknown type keeps the model as it is
  if (_anim) {
    engine::Transform& body = _anim->transform();
    glm::vec3 scale = body.local_scale();
    // From the absolute value, so that re-reading the same bowler never flips him back.
    scale.x = IsLeftArm(_mBolwertype) ? -std::fabs(scale.x) : std::fabs(scale.x);
    body.set_local_scale(scale);
    const auto& set = IsSpin(_mBolwertype) ? _spin : _fast;
    if (set) _anim->SetAnimationSet(set);
  }
}

// ---- one delivery ----

void Bowler::ThrowBall() {
  if (busy) return;
  busy = true;
  _bowlerReady = false;
  Trigger(_anim, "bowl");
  StartSequence(RunUp());
}

// Only frees busy for the next request; the release does not wait for it, and _bowlerReady stays
// false until CheckBowler runs.
engine::Sequence Bowler::RunUp() {
  float run_up = 0.0f;
  while (run_up < kRunUpSeconds) {
    co_await engine::NextFrame();
    run_up += world().time().delta_time;
  }
  busy = false;
}

engine::Sequence Bowler::DoThrowBall() {
  // A reading of 0 gives 0.6 and anything from about 0.67 gives 1.0. A reading of 0.3 gives 0.65 *
  // 1.2 = 0.78, a force of 351 with maxF at 450.
  const float power = std::clamp((_Power * 0.5f + 0.5f) * 1.2f, 0.5f, 1.0f);
  _Power = power;
  const float xforce = maxF * power;
  co_await engine::EndOfFrame();

  if (!_Ball) {
    engine::Log::Warning("the bowler '" + object().name() + "' has no ball to bowl");
    co_return;
  }
  engine::SceneObject& copy = _Ball->Clone();
  if (_ref) copy.transform().SetPositionAndRotation(_ref->transform().position(), _ref->transform().rotation());
  copy.SetActive(true);  // the template waits inactive in the scene
  // Held weakly because listeners to OnThrowBall run before the launch and could remove the ball;
  // it is looked up again after the event.
  const engine::WeakRef<Ball> ball = engine::MakeWeak(copy.GetComponent<Ball>());
  DeliveryEvents::OnThrowBall.Raise();

  if (Ball* b = ball.get()) {
    b->_intensity = _intensity;
    b->LeftSwing = LeftSwing;
    b->RightSwing = RightSwing;
    b->_balltype = _balltype;
  }
  if (_fakeBall) _fakeBall->SetActive(false);
  if (Ball* b = ball.get()) {
    if (DeliveryEvents::sBowlingAim) {
      // Faster deliveries fly flatter and fall faster.
      const float angle = 20.0f - xforce / 22.5f + 5.0f;
      // Force 351 gives an angle of 9.4 and a gravity of 10.6; full force 450 gives 5 and 15, cut
      // to 12.
      const float flight_gravity = std::clamp(xforce / 22.5f - 20.0f + 15.0f, 6.0f, 12.0f);
      b->OnBallFlight(DeliveryEvents::sBowlingAim->transform().position(), angle, flight_gravity, false, nullptr,
                      false);
    } else {
      engine::Log::Warning("a ball was bowled with no landing-spot marker; it is left to fall");
    }
  }

  co_await engine::Wait(kSpeedShownAfter);
  // Force 351 shows as 124.8.
  if (Ball* current = Ball::_ball.get()) current->_balldata._ballvelocity = xforce / kFullForce * kFullForceKmh;
}

// ---- between deliveries ----

void Bowler::OnPhysicsStep() {
  Ball* ball = Ball::_ball.get();
  // The flag is polled and can stay set for many steps; appealing keeps one appeal from starting
  // another during its six seconds.
  if (ball && ball->_balldata.LegBeforeWicket && !appealing) StartSequence(Appeal());
}

engine::Sequence Bowler::Appeal() {
  appealing = true;
  Trigger(_anim, "appeal");
  // Remembers the ball appealed for, so a later ball is never judged in its place after the wait.
  const engine::WeakRef<Ball> ball = Ball::_ball;
  co_await engine::Wait(1.0f);
  if (Ball* b = ball.get()) {
    // Every flagged leg-before is given; only the player's own batsman may be offered a second chance.
    if (!InningsState::_1stTeamBat || b->_balldata._noBall) {
      b->_balldata.ballFinished = true;
    } else {
      SecondChance::OnOffer.Raise();
    }
  }
  co_await engine::Wait(5.0f);
  appealing = false;
}

void Bowler::show(cricketeventType event, float /*distance*/) {
  switch (event) {
    case cricketeventType::Out:
      Trigger(_anim, "Celeberate");
      // The upper bound is exclusive, hence the + 1.
      if (_anim) _anim->SetInteger("C", engine::Random::Global().Range(1, kCelebrations + 1));
      break;
    case cricketeventType::Six:
    case cricketeventType::Four:
    case cricketeventType::NotOut:
    case cricketeventType::NoBall:
    case cricketeventType::WideBall:
      Trigger(_anim, "Dissapointment");
      break;
    default:
      break;
  }
}

void Bowler::walkBack() {
  if (!walkingBack) StartSequence(WalkBack());
}

// Moves nothing itself: it plays the clip and holds walkingBack for 2 to 3.5 seconds, during which
// walkBack ignores further calls.
engine::Sequence Bowler::WalkBack() {
  Trigger(_anim, "WalkBack");
  walkingBack = true;
  co_await engine::Wait(engine::Random::Global().Range(2.0f, 3.5f));
  walkingBack = false;
}
