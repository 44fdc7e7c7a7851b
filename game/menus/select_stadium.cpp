/*
 * Keeps one stadium and one pitch chosen, marking each in its own row and writing its index to
 * AppController; both start at 0.
 */
#include "game/menus/select_stadium.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/squads/stored_reading.h"

namespace {
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void SelectStadium::OnStart() {
  PickStadium(0);
  PickPitch(0);
}

void SelectStadium::PickStadium(int id) {
  // Without buttons the range would end at -1, so the earlier choice is left in place.
  if (stadiumBtns.empty()) return;
  id = StoredReading::Nearest("stadium choice", id, 0, static_cast<int>(stadiumBtns.size()) - 1);
  for (engine::Button* b : stadiumBtns) b->set_outline_color(engine::Color::White());
  stadiumBtns[static_cast<std::size_t>(id)]->set_outline_color(kGreen);
  AppController::stadium = id;
}

void SelectStadium::PickPitch(int id) {
  if (pitchBtns.empty()) return;
  id = StoredReading::Nearest("pitch choice", id, 0, static_cast<int>(pitchBtns.size()) - 1);
  for (engine::Image* i : pitchBtns) i->set_color(engine::Color::White());
  for (engine::Text* t : PitchTxt) t->set_color(kBlack);
  pitchBtns[static_cast<std::size_t>(id)]->set_color(kGreen);
  // There may be fewer labels than pitch images, so the index is checked again; a pitch without a
  // label can still be chosen.
  if (id < static_cast<int>(PitchTxt.size())) PitchTxt[static_cast<std::size_t>(id)]->set_color(engine::Color::White());
  AppController::pitch = id;
}
