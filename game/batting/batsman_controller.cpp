#include "game/batting/batsman_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/batting/bat_controller.h"
#include "game/batting/batting_ui_manager.h"
#include "game/core/delivery_events.h"
#include "game/delivery/ball.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/squads/character_stats.h"

namespace {

// Side-steps cover five metres a second, runs six, both at the frame rate of their first frame.
constexpr float kStepSpeed = 5.0f;
constexpr float kRunSpeed = 6.0f;
constexpr float kSideStep = 0.25f;
// Inside this distance of the crease the runner slows into his run-in.
constexpr float kRunInDistance = 7.0f;

bool SamePoint(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) <= 0.00001f; }

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
  const glm::vec3 gap = to - from;
  const float length = glm::length(gap);
  return length <= step || length <= 0.0f ? to : from + gap / length * step;
}

}  // namespace

void BatsmanController::OnActivate() {
  ResetBatsman();
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] { ResetBatsman(); });
  side_changed_ = DeliveryEvents::OnSideChanged.Subscribe([this] { ResetBatsman(); });
}

void BatsmanController::OnDeactivate() {
  new_ball_.Reset();
  side_changed_.Reset();
  StopAllSequences();
  // A swing cut short must not leave the bat live for the next ball.
  if (_bat) _bat->SetVolume(false);
  hitting = false;
  moving = false;
  // A hidden batsman is not running: a change of ends still waiting takes effect now rather than being lost.
  running = false;
  if (changeStrike) {
    ApplyChangeOfEnds();
    ResetBatsman();
  }
}

void BatsmanController::OnDestroy() {
  if (_striker == this) _striker = nullptr;
}

void BatsmanController::SetModelMirrored(bool mirrored) {
  if (!_anim) return;
  engine::Transform& model = _anim->transform();
  glm::vec3 scale = model.local_scale();
  // From the absolute value, so that placing the same batsman again never flips him back.
  scale.x = mirrored ? -std::fabs(scale.x) : std::fabs(scale.x);
  model.set_local_scale(scale);
}

void BatsmanController::ResetBatsman() {
  if (auto* look = object().GetComponent<CharacterStats>(); look && look->_playerStats) {
    _batsmantype = look->_playerStats->_batsmantype;
  }
  // Placed anew for this delivery: a run or a step still under way would carry him off his mark and count a
  // run on the next ball.
  if (IsRunning(run_)) {
    StopSequence(run_);
    if (_anim) _anim->SetBool("run", false);
  }
  if (IsRunning(step_)) {
    StopSequence(step_);
    if (_anim) _anim->SetBool("move", false);
  }
  running = false;
  hitting = false;
  moving = false;
  _runningSide = _myside;

  if (_myside == NonStriker) {
    SetModelMirrored(false);
    if (const BowlingUiManager* controls = BowlingUiManager::_bowlingUiManager) {
      const bool round = controls->_bowlingside == BowlingUiManager::RTW;
      if (const engine::Transform* spot = round ? _nonStrikerL : _nonStrikerR) {
        transform().set_position(spot->position());
        transform().set_local_rotation(spot->local_rotation());
      }
      if (_anim) _anim->SetBool("right", round);
    }
    if (_anim && _runner) _anim->SetAnimationSet(_runner);
  } else {
    _striker = this;
    const bool right_handed = _batsmantype == BatsmanType::Right;
    _strikerRightHanded = right_handed;
    if (_anim) {
      const auto& set = right_handed ? RightBatsmanAnim : leftBatsmanAnim;
      if (set) _anim->SetAnimationSet(set);
    }
    SetModelMirrored(!right_handed);
    if (_strikerPosition) {
      const glm::vec3 guard = _strikerPosition->position() + (right_handed ? offset : -offset);
      transform().SetPositionAndRotation(guard, _strikerPosition->rotation());
    }
  }
  if (_anim) _anim->SetBool("ready", true);
}

void BatsmanController::PlayShot() {
  if (hitting || !active()) return;
  if (_anim) _anim->SetInteger("shot", _bat ? _bat->currentShotIndex() : 0);
  swing_ = StartSequence(Swing());
}

namespace {

// The swing's three paces: a quick pick-up, a middle slowed for slower deliveries, and the follow-through.
constexpr float kSwingPickUpSeconds = 0.2f;
constexpr float kSwingPickUpSpeed = 1.5f;
constexpr float kSwingMiddleSeconds = 1.0f;
constexpr float kSwingFollowThroughSeconds = 0.5f;

float SwingMiddleSpeed(float ball_kmh) { return std::clamp(ball_kmh / 140.0f, 0.4f, 1.0f) / kSwingPickUpSpeed; }

}  // namespace

float BatsmanController::SwingTimeAt(float clip, float ball_kmh) {
  const float pick_up = kSwingPickUpSeconds * kSwingPickUpSpeed;
  if (clip <= pick_up) return std::max(clip, 0.0f) / kSwingPickUpSpeed;
  const float middle = kSwingMiddleSeconds * SwingMiddleSpeed(ball_kmh);
  if (clip <= pick_up + middle) return kSwingPickUpSeconds + (clip - pick_up) / SwingMiddleSpeed(ball_kmh);
  return kSwingPickUpSeconds + kSwingMiddleSeconds + (clip - pick_up - middle);
}

float BatsmanController::ContactLead(float ball_kmh) const {
  const float total = kSwingPickUpSeconds + kSwingMiddleSeconds + kSwingFollowThroughSeconds;
  const float from = std::min(SwingTimeAt(contactFrom, ball_kmh), total);
  const float to = std::min(SwingTimeAt(contactTo, ball_kmh), total);
  return (from + to) / 2.0f;
}

engine::Sequence BatsmanController::Swing() {
  hitting = true;
  const Ball* ball = Ball::Current();
  const float kmh = ball ? ball->_balldata._ballvelocity : 0.0f;
  // Slower deliveries slow the middle of the swing down, so the bat is still coming through when they arrive.
  const float w = SwingMiddleSpeed(kmh) * kSwingPickUpSpeed;
  if (_anim) {
    _anim->SetInteger("shot_type", BattingUiManager::shotType);
    _anim->SetTrigger("Hit");
    _anim->set_speed(kSwingPickUpSpeed);
  }
  // The moments the swing changes: its paces, and the bat's volume on and off for the part of the clip that
  // comes through the line.
  const float total = kSwingPickUpSeconds + kSwingMiddleSeconds + kSwingFollowThroughSeconds;
  const float on = std::min(SwingTimeAt(contactFrom, kmh), total);
  const float off = std::clamp(SwingTimeAt(contactTo, kmh), on, total);
  struct Moment {
    float at;
    int what;  // 0 middle pace, 1 follow-through pace, 2 volume on, 3 volume off
  };
  std::vector<Moment> moments = {
      {kSwingPickUpSeconds, 0}, {kSwingPickUpSeconds + kSwingMiddleSeconds, 1}, {on, 2}, {off, 3}};
  std::stable_sort(moments.begin(), moments.end(), [](const Moment& a, const Moment& b) { return a.at < b.at; });
  float now = 0.0f;
  for (const Moment& m : moments) {
    if (m.at > now) co_await engine::Wait(m.at - now);
    now = std::max(now, m.at);
    switch (m.what) {
      case 0:
        if (_anim) _anim->set_speed(w / kSwingPickUpSpeed);
        break;
      case 1:
        if (_anim) _anim->set_speed(1.0f);
        break;
      case 2:
        if (_bat) _bat->SetVolume(true);
        break;
      default:
        if (_bat) _bat->SetVolume(false);
        break;
    }
  }
  if (total > now) co_await engine::Wait(total - now);
  if (_bat) _bat->SetVolume(false);
  ball = Ball::Current();
  if (ball && ball->_balldata.hitbyBat && _anim) _anim->SetBool("ready", false);
  hitting = false;
}

void BatsmanController::GetHit() {
  const Ball* ball = Ball::Current();
  if (!_anim) return;
  if (ball && ball->_balldata.hitbyBat) _anim->SetBool("ready", false);
  _anim->SetTrigger("HitbyBall");
}

void BatsmanController::MoveLeft() {
  if (moving || !active()) return;
  step_ = StartSequence(move(transform().position() - glm::vec3(0.0f, 0.0f, kSideStep)));
}

void BatsmanController::MoveRight() {
  if (moving || !active()) return;
  step_ = StartSequence(move(transform().position() + glm::vec3(0.0f, 0.0f, kSideStep)));
}

engine::Sequence BatsmanController::move(glm::vec3 target) {
  moving = true;
  if (_anim) _anim->SetBool("move", true);
  float step = kStepSpeed * world().time().delta_time;
  while (glm::distance(transform().position(), target) > 0.01f) {
    co_await engine::NextFrame();
    // Started before any frame time was known (or while paused): the first frame that has one sets the pace.
    if (step <= 0.0f) step = kStepSpeed * world().time().delta_time;
    transform().set_position(MoveTowards(transform().position(), target, step));
  }
  if (_anim) _anim->SetBool("move", false);
  moving = false;
}

void BatsmanController::MakeRun() {
  if (!active() || running) return;
  const BowlingUiManager* controls = BowlingUiManager::_bowlingUiManager;
  if (!controls) return;
  const bool round = controls->_bowlingside == BowlingUiManager::RTW;
  // The two batsmen run in opposite lanes, so they cross rather than meet.
  const engine::Transform* target =
      _runningSide == NonStriker ? (round ? _strikerL : _strikerR) : (round ? _nonStrikerR : _nonStrikerL);
  if (!target) return;
  run_ = StartSequence(Run(target->position()));
}

engine::Sequence BatsmanController::Run(glm::vec3 target) {
  running = true;
  if (_anim) {
    if (_runner) _anim->SetAnimationSet(_runner);
    _anim->SetBool("run", true);
  }
  float step = kRunSpeed * world().time().delta_time;
  glm::vec3 facing = target - transform().position();
  facing.y = 0.0f;
  if (glm::length(facing) > 1e-5f) transform().set_rotation(engine::Transform::LookRotation(facing));

  while (glm::distance(transform().position(), target) > 0.1f) {
    if (glm::distance(transform().position(), target) < kRunInDistance && _anim) _anim->SetBool("run", false);
    co_await engine::EndOfFrame();
    if (step <= 0.0f) step = kRunSpeed * world().time().delta_time;
    transform().set_position(MoveTowards(transform().position(), target, step));
  }

  const bool at_strikers_end = (_strikerR && SamePoint(target, _strikerR->position())) ||
                               (_strikerL && SamePoint(target, _strikerL->position()));
  if (at_strikers_end) {
    // Both batsmen cross on every run and exactly one of them reaches this end, so each run counts once.
    if (Ball* ball = Ball::Current()) ball->_balldata.runningScore += 1;
    _runningSide = Striker;
  } else {
    _runningSide = NonStriker;
  }
  running = false;
}

void BatsmanController::ChangeStrike() {
  changeStrike = true;
  if (active()) {
    StartSequence(changestrikenow());
  } else {
    ApplyChangeOfEnds();
    ResetBatsman();
  }
}

engine::Sequence BatsmanController::changestrikenow() {
  while (running) co_await engine::NextFrame();
  ApplyChangeOfEnds();
  ResetBatsman();
}

void BatsmanController::ApplyChangeOfEnds() {
  if (!changeStrike) return;
  changeStrike = false;
  _myside = Other(_myside);
  _runningSide = _myside;
}
