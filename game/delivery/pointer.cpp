/*
 * Steps the marker by the stick, then clamps its local position, so the bounds hold however long
 * the frame was.
 */
#include "game/delivery/pointer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

void Pointer::OnStart() {
  startpos = {-0.2f, 0.0f, 0.0f};
  resetPos();
}

void Pointer::resetPos() { transform().set_local_position(startpos); }

void Pointer::OnFrame() {
  // Negative: full positive deflection at speed 10 over 0.02 s gives a step of -0.2.
  const float step = -Speed * world().time().delta_time;
  const float h = engine::Input::GetAxis("Horizontal");
  const float v = engine::Input::GetAxis("Vertical");
  engine::Transform& t = transform();
  t.Translate(t.TransformDirection({h * step, 0.0f, v * step}));
  glm::vec3 p = t.local_position();
  p.x = std::clamp(p.x, kMinX, kMaxX);
  p.z = std::clamp(p.z, -kMaxZ, kMaxZ);
  t.set_local_position(p);
}
