#include "game/delivery/landing_mark.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

void LandingMark::Follow() {
  const bool shown = spot && spot->active_in_hierarchy();
  if (target) target->set_enabled(shown);
  if (pointer) pointer->set_enabled(shown);
  if (!shown) return;
  transform().set_position(spot->transform().position());
  if (!arrow || !pointer) return;
  // The controls roll the arrow about its z axis (+ for a left swing); on the ground that is a turn about the
  // vertical towards +z, the way a left swing moves the ball (to the left of the bowler's picture).
  const float roll = engine::Transform::QuatToEuler(arrow->transform().local_rotation()).z;
  pointer->transform().set_local_rotation(engine::Transform::EulerToQuat({0.0f, -roll, 0.0f}));
}
