#include "game/practice/net_catch.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/cloth.h"
#include "engine/physics/rigid_body.h"
#include "game/delivery/ball.h"

namespace {

// How far behind a net a ball still counts as in its mesh: a fast ball sinks about this deep before it stops.
constexpr float kDepth = 1.5f;
// Below this pace into the net (m/s) the mesh has taken the ball: it springs back out.
constexpr float kTaken = 2.0f;

}  // namespace

void NetCatch::OnPhysicsStep() {
  Ball* ball = Ball::_ball.get();
  engine::RigidBody* body = ball ? ball->object().GetComponent<engine::RigidBody>() : nullptr;
  if (!body || body->is_kinematic()) return;
  const glm::vec3 p = ball->object().transform().position();
  glm::vec3 v = body->velocity();
  for (engine::Cloth* net : nets) {
    const engine::Transform& t = net->object().transform();
    const glm::vec3 normal = t.rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 across = t.rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 centre = t.position();
    // Out is away from the batsman's side of the net.
    const float inside_side = glm::dot(inside - centre, normal) >= 0.0f ? 1.0f : -1.0f;
    const glm::vec3 out = -inside_side * normal;
    const float behind = glm::dot(p - centre, out);
    const float into = glm::dot(v, out);
    if (behind < 0.0f || behind > kDepth || into <= 0.0f) continue;
    if (std::abs(glm::dot(p - centre, across)) > net->size().x / 2.0f) continue;
    if (std::abs(p.y - centre.y) > net->size().y / 2.0f) continue;
    // The mesh takes the pace off step by step, so the ball sinks into the net (which gives round it) and then
    // comes back out gently.
    const glm::vec3 along = v - into * out;
    const float next = into > kTaken ? into * hold : -kTaken * give_back;
    v = along * (into > kTaken ? 1.0f : keep_along) + out * next;
    body->set_velocity(v);
  }
}
