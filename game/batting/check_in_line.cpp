/*
 * Keeps LBWCheck::PitchInLine true from a tagged object's entry until its exit, so the pad check
 * can read it at impact.
 */
#include "game/batting/check_in_line.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/batting/lbw_check.h"

void CheckInLine::OnTriggerEnter(engine::Collider& other) {
  if (other.object().CompareTag("Player")) LBWCheck::PitchInLine = true;
}

void CheckInLine::OnTriggerExit(engine::Collider& other) {
  if (other.object().CompareTag("Player")) LBWCheck::PitchInLine = false;
}
