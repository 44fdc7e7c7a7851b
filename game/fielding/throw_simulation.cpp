/*
 * Flies a copy of a template along an arc that is solved once, at launch. OnFrame starts the
 * sequence on the key press; the sequence places and aims the copy, then moves it a step each
 * frame until the flight time is used up. The simulating flag stays up for that span and keeps a
 * second launch out.
 */
#include "game/fielding/throw_simulation.h"

#include <sstream>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/core/projectile_arc.h"

void ThrowSimulation::OnCreate() { myTransform = &transform(); }

void ThrowSimulation::OnFrame() {
  if (engine::Input::GetKeyDown(engine::Key::Space) && !simulating) StartSequence(SimulateProjectile());
}

engine::Sequence ThrowSimulation::SimulateProjectile() {
  if (!Projectile || !Target || !myTransform) co_return;
  simulating = true;
  engine::SceneObject& copy = Projectile->Clone();
  copy.transform().SetPositionAndRotation(transform().position(), transform().rotation());
  copy.SetActive(true);
  _projectile = copy.weak();
  copy.transform().set_position(myTransform->position());

  const glm::vec3 from = copy.transform().position();
  const glm::vec3 to = Target->position();
  const auto arc = ProjectileArc::For(glm::distance(from, to), firingAngle, gravity);
  if (!arc) {
    std::ostringstream line;
    line << "ThrowSimulation: no throw at firingAngle " << firingAngle << " and gravity " << gravity
         << " (the angle must lie strictly between 0 and 90)";
    engine::Log::Warning(line.str());
    simulating = false;
    co_return;
  }
  // Up is across the line of sight, so a target above or below the start tilts the whole arc.
  if (arc->flightDuration > 0.0f) copy.transform().set_rotation(engine::Transform::LookRotation(to - from));

  float elapse_time = 0.0f;
  while (elapse_time < arc->flightDuration) {
    // The copy may be destroyed while the sequence waits for a frame, so it is looked up again
    // each time, and its loss ends the flight.
    engine::SceneObject* flying = _projectile.get();
    if (!flying) break;
    const float dt = world().time().delta_time;
    engine::Transform& t = flying->transform();
    // Forward speed stays Vx while the climb slows: with Vy 7 and gravity 9.8, half a second in
    // leaves 7 - 4.9 = 2.1.
    t.Translate(t.TransformDirection(glm::vec3(0.0f, (arc->Vy - gravity * elapse_time) * dt, arc->Vx * dt)));
    elapse_time += dt;
    co_await engine::NextFrame();
  }
  simulating = false;
}
