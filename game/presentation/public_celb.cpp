/*
 * Uses the current stadium number as an index into the dancer groups and activates that one, or
 * logs a warning when the number is out of range.
 */
#include "game/presentation/public_celb.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/app_controller.h"

void PublicCelb::OnActivate() {
  const int stadium = AppController::stadium;
  if (stadium < 0 || stadium >= static_cast<int>(DancingPeople.size())) {
    engine::Log::Warning("no crowd dancers for stadium " + std::to_string(stadium));
    return;
  }
  if (engine::SceneObject* group = DancingPeople[static_cast<std::size_t>(stadium)]) group->SetActive(true);
}
