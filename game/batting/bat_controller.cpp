#include "game/batting/bat_controller.h"

#include <cstddef>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/batting_ui_manager.h"
#include "game/core/app_controller.h"
#include "game/delivery/ball.h"

namespace {

// Rows by shot type (0 soft and low, 1 hard and kept low, 2 lofted), then timing ("EARLY", "PERFECT", "LATE").
constexpr BatController::ShotRange kShotTable[3][3] = {
    {{10.0f, 30.0f, 2.0f, 10.0f}, {20.0f, 45.0f, 2.0f, 4.0f}, {8.0f, 25.0f, 5.0f, 10.0f}},
    {{20.0f, 30.0f, 2.0f, 10.0f}, {50.0f, 75.0f, 3.0f, 8.0f}, {30.0f, 40.0f, 2.0f, 10.0f}},
    {{30.0f, 40.0f, 10.0f, 15.0f}, {50.0f, 80.0f, 10.0f, 25.0f}, {30.0f, 50.0f, 15.0f, 30.0f}},
};

}  // namespace

int BatController::MarkerIndex(Shots shot) {
  // Directions Cover … Back in enumeration order; SquareLeg, Point and anything unknown aim at square leg.
  static constexpr int kMarkerOf[] = {5, 4, 3, 2, 1, 8, 6, 7};
  const int value = static_cast<int>(shot);
  return value >= 2 && value <= 9 ? kMarkerOf[value - 2] : 0;
}

BatController::ShotRange BatController::RangeFor(std::int32_t shot_type, std::int32_t timing) {
  const int row = shot_type == 0 || shot_type == 1 ? shot_type : 2;
  const int column = timing == 0 || timing == 1 ? timing : 2;
  return kShotTable[row][column];
}

void BatController::OnStart() { SetVolume(false); }

void BatController::SetVolume(bool on) {
  for (engine::Collider* volume : object().GetComponents<engine::Collider>()) volume->set_enabled(on);
}

glm::vec3 BatController::ContactPoint() const {
  const std::vector<engine::Collider*> volumes = object().GetComponents<engine::Collider>();
  const glm::vec3 centre = volumes.empty() ? glm::vec3(0.0f) : volumes.front()->center();
  return transform().TransformPoint(centre);
}

void BatController::HitDirection() {
  engine::Random& random = engine::Random::Global();
  const ShotRange range = RangeFor(BattingUiManager::shotType, BatsmanController::Timing);
  xforce = random.Range(range.force_min, range.force_max);
  const float height = random.Range(range.height_min, range.height_max);

  const std::size_t n = _Shots.size();
  if (n == 0) return;  // a bat without markers keeps its last aim
  // A ring with fewer markers than directions wraps round rather than reading past its end.
  const std::size_t i = static_cast<std::size_t>(currentShotIndex()) % n;
  const std::size_t p = (i + n - 1) % n;
  const std::size_t q = (i + 1) % n;
  const auto at = [this](std::size_t k) {
    return _Shots[k] ? _Shots[k]->transform().position() : transform().position();
  };

  if (engine::SceneObject* marker = _Shots[i]) {
    glm::vec3 raised = marker->transform().position();
    raised.y = height;
    marker->transform().set_position(raised);
  }
  const glm::vec3 from = at(p);
  const glm::vec3 to = at(q);
  aim_point_.x = random.Range(from.x, to.x);
  aim_point_.y = height;
  aim_point_.z = random.Range(from.z, to.z);
  if (_debugBox) _debugBox->transform().set_position(aim_point_);
}

void BatController::OnTriggerEnter(engine::Collider& other) {
  if (!other.object().CompareTag("Ball") || hitting) return;
  Ball* ball = other.object().GetComponentInParent<Ball>();
  if (!ball || ball->_balldata.hitByPlayer) return;
  StartSequence(HittBall(engine::MakeWeak(ball)));
}

engine::Sequence BatController::HittBall(engine::WeakRef<Ball> ball) {
  hitting = true;
  HitDirection();
  if (!hitSound.empty()) {
    const int pick = engine::Random::Global().Range(0, static_cast<int>(hitSound.size()));
    if (auto* speaker = object().GetComponent<engine::AudioSource>()) {
      speaker->PlayOneShot(hitSound[static_cast<std::size_t>(pick)]);
    }
  }
  BattingUiManager::ShowTimingText = true;

  engine::RigidBody* body = nullptr;
  if (Ball* b = ball.get()) {
    // The nets catch the ball by a capsule that only training needs.
    if (AppController::mode == GameMode::Training) {
      if (auto* capsule = b->object().GetComponentInChildren<engine::CapsuleCollider>(true)) capsule->set_enabled(true);
    }
    body = b->object().GetComponent<engine::RigidBody>();
    if (body) body->set_velocity(glm::vec3(0.0f));
  }
  // The direction is taken now: the reference rides on the bat, which the swing keeps turning until the
  // impulse goes on at the end of the frame.
  glm::vec3 direction = transform().forward();
  if (_Reference) {
    if (glm::length(aim_point_ - _Reference->position()) > 1e-5f) _Reference->LookAt(aim_point_);
    direction = _Reference->forward();
  }

  co_await engine::EndOfFrame();
  // The ball's own contact reaction has ended its scripted flight by now; from here physics carries it.
  if (ball && body) {
    body->set_use_gravity(true);
    body->AddImpulse(direction * xforce);
  }
  co_await engine::Wait(1.0f);
  hitting = false;
}
