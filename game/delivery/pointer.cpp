#include "game/delivery/pointer.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/camera/view_matrix.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace {

// Where the notional eye stands from the marker when no view is given: behind the bowler and above him.
constexpr glm::vec3 kBowlersEye{-30.0f, 5.0f, 0.0f};

// Where a world point falls in the view, in units of the view's focal length (x right, y up on the screen).
glm::vec2 InView(const glm::mat4& view, const glm::vec3& p) {
  const glm::vec4 v = view * glm::vec4(p, 1.0f);
  const float depth = std::max(-v.z, 1e-3f);
  return {v.x / depth, v.y / depth};
}

}  // namespace

void Pointer::OnStart() {
  startpos = {-0.2f, 0.0f, 0.0f};
  resetPos();
}

void Pointer::resetPos() { transform().set_local_position(startpos); }

glm::vec2 Pointer::GroundStep(const glm::vec3& at, glm::vec2 stick, float seconds) const {
  const float metres = Speed * seconds;
  // Without a view the picture is taken to be the bowler's: from behind him, up the pitch towards the striker.
  const glm::mat4 m = view ? engine::ViewMatrixOf(*view)
                           : engine::ViewMatrix(at + kBowlersEye, engine::Transform::LookRotation(-kBowlersEye));
  const glm::vec2 here = InView(m, at);
  const glm::vec2 along = InView(m, at + glm::vec3(1.0f, 0.0f, 0.0f)) - here;
  const glm::vec2 across = InView(m, at + glm::vec3(0.0f, 0.0f, 1.0f)) - here;
  const float det = along.x * across.y - along.y * across.x;
  const float screen_speed = glm::length(across);
  if (std::fabs(det) < 1e-9f || screen_speed < 1e-9f) return glm::vec2(0.0f);
  // The screen move asked for, at the speed a move across the pitch at Speed would have, back onto the ground.
  const glm::vec2 want = stick * (screen_speed * metres);
  return {(want.x * across.y - want.y * across.x) / det, (along.x * want.y - along.y * want.x) / det};
}

void Pointer::OnFrame() {
  const glm::vec2 stick{engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
  engine::Transform& t = transform();
  if (stick != glm::vec2(0.0f)) {
    const glm::vec3 at = t.position();
    const glm::vec2 step = GroundStep(at, stick, world().time().delta_time);
    const engine::Transform* parent = t.parent();
    const glm::vec3 to = at + glm::vec3(step.x, 0.0f, step.y);
    glm::vec3 local = parent ? parent->InverseTransformPoint(to) : to;
    local.y = t.local_position().y;
    t.set_local_position(local);
  }
  glm::vec3 p = t.local_position();
  p.x = std::clamp(p.x, kMinX, kMaxX);
  p.z = std::clamp(p.z, -kMaxZ, kMaxZ);
  t.set_local_position(p);
}
