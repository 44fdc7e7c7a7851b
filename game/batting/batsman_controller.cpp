#include "game/batting/batsman_controller.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/delivery_events.h"

void BatsmanController::OnActivate() {
  ResetBatsman();
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] { ResetBatsman(); });
  side_changed_ = DeliveryEvents::OnSideChanged.Subscribe([this] { ResetBatsman(); });
}

void BatsmanController::OnDeactivate() {
  new_ball_.Reset();
  side_changed_.Reset();
  StopAllSequences();
  // A hidden batsman is not running: a change of ends still waiting takes effect now rather than being lost.
  running = false;
  ApplyChangeOfEnds();
}

void BatsmanController::OnDestroy() {
  if (_striker == this) _striker = nullptr;
}

void BatsmanController::ResetBatsman() {
  running = false;
  hitting = false;
  _runningSide = _myside;
  if (_myside == Striker) _striker = this;
}

void BatsmanController::ChangeStrike() {
  changeStrike = true;
  if (active()) {
    StartSequence(changestrikenow());
  } else {
    ApplyChangeOfEnds();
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
  ResetBatsman();
}

// ---- the walking figure ----------------------------------------------------------------------------------

namespace {
void PlaceAt(engine::Transform& self, const engine::Transform* point) {
  if (point) self.SetPositionAndRotation(point->position(), point->rotation());
}
}  // namespace

void fakeBatsman::EnterGround() {
  StopAllSequences();
  PlaceAt(transform(), entrypos);
  if (_anim) {
    _anim->SetInteger("InType", engine::Random::Global().Range(0, 4));
    _anim->SetTrigger("in");
  }
  if (active()) StartSequence(Walk(_batsmanPos, 3.0f));
}

void fakeBatsman::ExitGround() {
  StopAllSequences();
  PlaceAt(transform(), _batsmanPos);
  if (_anim) {
    _anim->SetInteger("exitType", engine::Random::Global().Range(0, 3));
    _anim->SetTrigger("out");
  }
  if (active()) StartSequence(Walk(exitpos, 2.0f));
}

engine::Sequence fakeBatsman::Walk(engine::Transform* target, float delay) {
  running = true;
  co_await engine::Wait(delay);
  if (_anim) _anim->SetTrigger("walk");
  if (target) {
    const glm::vec3 goal = target->position();
    glm::vec3 facing = goal - transform().position();
    facing.y = 0.0f;
    if (glm::length(facing) > 1e-5f) transform().set_rotation(engine::Transform::LookRotation(facing));
    while (glm::distance(transform().position(), goal) > 0.1f) {
      co_await engine::NextFrame();
      // Two metres a second of game time, so the walk halts with the game.
      const float step = 2.0f * world().time().delta_time;
      const glm::vec3 here = transform().position();
      const glm::vec3 to_goal = goal - here;
      const float length = glm::length(to_goal);
      transform().set_position(length <= step ? goal : here + to_goal / length * step);
    }
  }
  if (_anim) _anim->SetTrigger("ready");
  running = false;
}
