/*
 * Turns elapsed time into a triangle wave: with rise_seconds at 1, a phase of 1.5 gives a fill of
 * 0.5.
 */
#include "game/delivery/speed_meter_animation.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

void SpeedMeterAnimation::OnFrame() {
  auto* bar = object().GetComponent<engine::Image>();
  if (!bar || !(rise_seconds > 0.0f)) return;
  phase_ = std::fmod(phase_ + world().time().delta_time, 2.0f * rise_seconds);
  const float up = phase_ / rise_seconds;
  bar->set_fill_amount(up <= 1.0f ? up : 2.0f - up);
}
