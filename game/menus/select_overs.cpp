/*
 * Turns a button index into an overs count for AppController, with the tier list setting the valid
 * range.
 */
#include "game/menus/select_overs.h"

#include "engine/ui/button.h"
#include "game/core/app_controller.h"
#include "game/squads/stored_reading.h"

void SelectOvers::PickOvers(int id) {
  if (overTiers.empty()) return;
  id = StoredReading::Nearest("overs choice", id, 0, static_cast<int>(overTiers.size()) - 1);
  for (engine::Button* b : overBtns) b->set_outline_color(engine::Color::White());
  // With fewer buttons than tiers, the choice still counts but has no outline.
  if (id < static_cast<int>(overBtns.size())) overBtns[static_cast<std::size_t>(id)]->set_outline_color({0, 1, 0, 1});
  AppController::overs = overTiers[static_cast<std::size_t>(id)];
}
