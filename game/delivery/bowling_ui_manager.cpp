#include "game/delivery/bowling_ui_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_refs.h"
#include "engine/ui/slider.h"
#include "game/core/app_controller.h"
#include "game/core/ball_data.h"
#include "game/core/fielder_range.h"
#include "game/core/striker_state.h"
#include "game/delivery/ball.h"
#include "game/delivery/bowler.h"
#include "game/delivery/speed_meter_animation.h"

using engine::screen::Show;

namespace {

// The roll of the swing arrow at full swing, degrees.
constexpr float kArrowRoll = 30.0f;

void SetInteractable(engine::Button* button, bool on) {
  if (button) button->set_interactable(on);
}

}  // namespace

void BowlingUiManager::OnCreate() { _bowlingUiManager = this; }

void BowlingUiManager::OnDestroy() {
  if (_bowlingUiManager == this) _bowlingUiManager = nullptr;
  // The markers go with the scene; no later ball may read them.
  if (SwingRef == _swingRef) SwingRef = nullptr;
  // Cleared only if still ours, so that markers published by another manager survive.
  if (sBowlingAim == _bowlingAim) sBowlingAim = nullptr;
}

void BowlingUiManager::OnStart() {
  canBall = true;
  SwingRef = _swingRef;
  sBowlingAim = _bowlingAim;
  NoBall = false;
  // The first computer delivery does not wait for a new-ball event. AiIsBusy keeps StartBall from
  // starting a second one while this one is being prepared.
  if (BowlingAi) StartSequence(AiBall());
}

void BowlingUiManager::OnActivate() {
  new_ball_ = OnNewBall.Subscribe([this] { StartNewBall(); });
}

void BowlingUiManager::OnDeactivate() {
  new_ball_.Reset();
  // Also ends a pending time-out, which would otherwise still remove the ball.
  StopAllSequences();
}

// ---- every physics step ----

void BowlingUiManager::OnPhysicsStep() {
  UpdateSwing();
  Ball* ball = Ball::_ball.get();
  // Everything below repeats on each step while the hit ball exists, so it must stay harmless when
  // run again.
  if (!ball || !ball->_balldata.hitbyBat || !_bowler) return;
  // The ball is in play off the bat: the bowler joins the field for the rest of the delivery.
  if (_bowler->_anim && _fielderAnim) _bowler->_anim->SetAnimationSet(_fielderAnim);
  // Switching him off clears canBall as well, which silences the checked release hook until
  // StartBall enables him again.
  _bowler->set_enabled(false);
  if (AppController::mode != GameMode::Training && _bowlerFielder) {
    _bowlerFielder->set_enabled(true);
    if (auto* reach = dynamic_cast<FielderRange*>(_bowlerFielder)) reach->Range = kBowlerFielderRange;
  }
}

// The distance of the slider from 1 is the strength and its side the direction: 0.4 gives 0.6 to
// the left, 1.5 gives 0.5 to the right.
void BowlingUiManager::UpdateSwing() {
  const float s = swingvalue;
  float intensity = 0.0f;
  BallSwing direction = _bowler ? _bowler->_balltype : BallSwing::Left;  // no swing keeps the direction
  if (s < 1.0f) {
    intensity = 1.0f - s;
    direction = BallSwing::Left;
  } else if (s > 1.0f) {
    intensity = s - 1.0f;
    direction = BallSwing::Right;
  }
  if (_bowler) {
    _bowler->_intensity = intensity;
    _bowler->_balltype = direction;
  }
  if (bowlingArrow && _bowlingAim && _bowlingAim->active_in_hierarchy()) {
    // A swing value of 1.5 turns the arrow by 15 degrees, with a negative sign for right. The cap
    // matters only for values outside 0 to 2.
    const float roll = std::min(kArrowRoll * intensity, kArrowRoll);
    const float z = direction == BallSwing::Right ? -roll : roll;
    bowlingArrow->transform().set_local_rotation(engine::Transform::EulerToQuat({0.0f, 0.0f, z}));
  }
}

// ---- set-up of each delivery ----

void BowlingUiManager::StartNewBall() { StartSequence(StartBall()); }

engine::Sequence BowlingUiManager::StartBall() {
  if (_bowlerFielder) {
    _bowlerFielder->StopAllSequences();
    _bowlerFielder->set_enabled(false);
  }
  if (_bowler) {
    _bowler->set_enabled(true);
    Show(_bowler->_fakeBall, true);
    PlaceBowler();
    _bowler->CheckBowler();
  }
  co_await engine::Wait(0.1f);

  if (_bowler) {
    _bowler->walkBack();
    const engine::WeakRef<Bowler> bowler = engine::MakeWeak(_bowler);
    auto ready = [bowler] {
      const Bowler* b = bowler.get();
      return !b || b->_bowlerReady;
    };
    co_await engine::WaitUntil(ready);
  }

  if (BowlingAi) {
    Show(_RTWtoggleBtn, false);
    Show(_OTWtoggleBtn, false);
    if (_swingSS) _swingSS->set_interactable(false);
    Show(_fieldingBtns, false);
  } else {
    ShowSideButtons();
    if (_swingSS) _swingSS->set_interactable(true);
    Show(_fieldingBtns, true);
  }

  SetInteractable(_RTWtoggleBtn, true);
  SetInteractable(_OTWtoggleBtn, true);
  NoBall = false;
  // Only the side the player plays shows its controls: the computer's aim, swing and meter are its own, and
  // its meter holds the reading it drew, which may already be set (its first ball is drawn at the start).
  const bool players = !BowlingAi;
  Show(_bowlingAim, players);  // it keeps its spot from the previous delivery
  if (_speedBar) Show(&_speedBar->object(), players);
  RunSpeedMeter(players);
  if (players) {
    if (_swingSS) _swingSS->SetValue(1.0f);
    swingvalue = 1.0f;
  }
  Show(SwingBallBtn, players);

  if (!BowlingAi) {
    Show(_BowlBtn, true);
    ShowSideButtons();
    Show(_bowlJoystick, true);
  } else if (!AiIsBusy) {
    StartSequence(AiBall());
  }
}

void BowlingUiManager::ShowSideButtons() const {
  Show(_RTWtoggleBtn, _bowlingside == OTW);
  Show(_OTWtoggleBtn, _bowlingside == RTW);
}

void BowlingUiManager::PlaceBowler() const {
  engine::SceneObject* mark = _bowlingside == RTW ? _RTW : _OTW;
  if (!_bowler || !mark) return;
  _bowler->transform().SetPositionAndRotation(mark->transform().position(), mark->transform().rotation());
}

SpeedMeterAnimation* BowlingUiManager::SpeedMeter() const {
  return _speedBar ? _speedBar->object().GetComponent<SpeedMeterAnimation>() : nullptr;
}

void BowlingUiManager::RunSpeedMeter(bool running) const {
  if (SpeedMeterAnimation* meter = SpeedMeter()) meter->set_enabled(running);
}

// ---- the player's controls ----

void BowlingUiManager::BowlBtn() {
  if (!BowlingAi) DoBall();
}

void BowlingUiManager::DoBall() {
  if (!_bowler) {
    if (!warned_no_bowler_) engine::Log::Warning("Bowl was pressed with no bowler in the scene; nothing is bowled");
    warned_no_bowler_ = true;
    return;
  }
  // Without a meter the reading is 0: the weakest delivery, never a no-ball.
  const float reading = _speedBar ? _speedBar->fill_amount() : 0.0f;
  _bowler->_Power = reading;
  // Tests the raw reading, before the release scales it: 0.67 is still legal, 0.68 is not.
  if (reading > kNoBallReading) NoBall = true;
  _bowler->ThrowBall();
  StartSequence(DisableBowlingControls());
}

void BowlingUiManager::ToggleSide() {
  _bowlingside = _bowlingside == OTW ? RTW : OTW;
  PlaceBowler();
  // Raised after the move, so that listeners find the bowler at his new mark.
  OnSideChanged.Raise();
}

// ---- the computer's delivery ----

engine::Sequence BowlingUiManager::AiBall() {
  AiIsBusy = true;
  engine::Random& random = engine::Random::Global();
  swingvalue = random.Range(0.0f, 2.0f);
  if (_swingSS) _swingSS->SetValue(swingvalue, false);
  if (_bowlingAim) {
    engine::Transform& spot = _bowlingAim->transform();
    glm::vec3 p = spot.local_position();
    p.x = random.Range(-0.4f, 0.0f);
    // A line outside off stump, whichever hand the striker bats with.
    p.z = StrikerState::_strikerRightHanded ? random.Range(-0.2f, 0.0f) : random.Range(-0.1f, 0.2f);
    spot.set_local_position(p);
  }
  // The sweep must stop first, or its next frame would overwrite the reading chosen below.
  RunSpeedMeter(false);
  // Only draws between 0.67 and 0.68 are no-balls, about one in forty if the draw is uniform.
  if (_speedBar) _speedBar->set_fill_amount(random.Range(0.3f, 0.68f));
  co_await engine::Wait(random.Range(1.0f, 2.0f));
  DoBall();
  AiIsBusy = false;
}

// ---- after the Bowl action ----

engine::Sequence BowlingUiManager::DisableBowlingControls() {
  SetInteractable(_RTWtoggleBtn, false);
  SetInteractable(_OTWtoggleBtn, false);
  Show(_BowlBtn, false);
  RunSpeedMeter(false);  // the reading stays on the meter
  co_await engine::Wait(2.0f);
  // A time-out left from the previous delivery would remove the new ball too early.
  StopSequence(_c);
  _c = StartSequence(ballTimeOut());
  Show(_bowlingAim, false);
  Show(_fieldingBtns, false);
  Show(_bowlJoystick, false);
  // The swing slider stays up until six seconds after Bowl, and UpdateSwing goes on passing its
  // value to the bowler, so swing can still change during the run-up.
  co_await engine::Wait(4.0f);
  Show(SwingBallBtn, false);
  Show(_RTWtoggleBtn, false);
  Show(_OTWtoggleBtn, false);
}

// One second plus 36 half-second waits, begun two seconds after Bowl, make the 21 of
// kBallTimeOutSeconds. That constant is not read here, so change both together.
engine::Sequence BowlingUiManager::ballTimeOut() {
  co_await engine::Wait(1.0f);
  float counter = 0.0f;
  while (counter < 18.0f) {
    co_await engine::Wait(0.5f);
    counter += 0.5f;
  }
  // Its removal hands the delivery to scoring with whatever its record holds.
  if (Ball* ball = Ball::_ball.get()) {
    // Raised while the ball still exists, so that listeners can read its record.
    OnBallTimedOut.Raise();
    ball->object().Destroy();
  }
}
