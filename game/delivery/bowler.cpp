#include "game/delivery/bowler.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/delivery/bowling_ui_manager.h"

bool Bowler::IsLeftArm(BowlerType type) {
  return type == BowlerType::LF || type == BowlerType::LMF || type == BowlerType::LOS || type == BowlerType::LLS;
}

bool Bowler::IsSpin(BowlerType type) {
  return type == BowlerType::LOS || type == BowlerType::ROS || type == BowlerType::LLS || type == BowlerType::RLS;
}

void Bowler::OnCreate() { _bowler = this; }

void Bowler::OnDestroy() {
  if (_bowler == this) _bowler = nullptr;
}

void Bowler::OnActivate() {
  _bowlerReady = true;
  CheckBowler();
  new_ball_ = BowlingUiManager::OnNewBall.Subscribe([this] { CheckBowler(); });
  BowlingUiManager::canBall = true;
}

void Bowler::OnDeactivate() {
  _bowlerReady = false;
  new_ball_.Reset();
  BowlingUiManager::canBall = false;
}

void Bowler::CheckBowler() {
  _bowlerReady = true;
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
