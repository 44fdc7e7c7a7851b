#include "game/delivery/wickets.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "game/core/delivery_events.h"

void Wickets::OnActivate() {
  new_ball_ = DeliveryEvents::OnNewBall.Subscribe([this] { ResetWickets(); });
}

void Wickets::OnDeactivate() { new_ball_.Reset(); }

void Wickets::OnStart() {
  positions.clear();
  rotations.clear();
  for (engine::SceneObject* piece : wicketObjects) {
    positions.push_back(piece ? piece->transform().position() : glm::vec3(0.0f));
    rotations.push_back(piece ? piece->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  ResetWickets();
}

void Wickets::ResetWickets() {
  // Pieces that stand where they stood have nothing to be put back from; freezing them would only wake them
  // from their rest and have the physics settle them all over again.
  if (Standing()) return;
  StartSequence(waitforwicketsReset());
}

bool Wickets::Standing() const {
  constexpr float kMoved = 0.005f;      // metres: the few millimetres a piece settles by are not a knock
  constexpr float kTurned = 0.9999f;    // |cos| of half the angle: under two degrees
  const std::size_t recorded = std::min(wicketObjects.size(), std::min(positions.size(), rotations.size()));
  if (recorded < wicketObjects.size()) return false;
  for (std::size_t i = 0; i < recorded; ++i) {
    const engine::SceneObject* piece = wicketObjects[i];
    if (!piece) continue;
    const engine::Transform& t = piece->transform();
    if (glm::distance(t.position(), positions[i]) > kMoved) return false;
    if (std::fabs(glm::dot(t.rotation(), rotations[i])) < kTurned) return false;
  }
  return true;
}

void Wickets::SetFrozen(bool frozen) const {
  for (engine::SceneObject* piece : wicketObjects) {
    auto* body = piece ? piece->GetComponent<engine::RigidBody>() : nullptr;
    if (!body) continue;
    body->set_use_gravity(!frozen);
    body->set_kinematic(frozen);
  }
}

engine::Sequence Wickets::waitforwicketsReset() {
  SetFrozen(true);
  co_await engine::Wait(kFreezeSeconds);
  // Only the pieces recorded at start have a pose to return to.
  const std::size_t recorded = std::min(wicketObjects.size(), std::min(positions.size(), rotations.size()));
  for (std::size_t i = 0; i < recorded; ++i) {
    engine::SceneObject* piece = wicketObjects[i];
    if (piece) piece->transform().SetPositionAndRotation(positions[i], rotations[i]);
  }
  co_await engine::Wait(kFreezeSeconds);
  SetFrozen(false);
}
