/*
 * Hides every bat before showing the chosen one, so one left active earlier cannot stay visible.
 */
#include "game/look/bat_skin.h"

#include "engine/core/scene_object.h"
#include "game/core/prefs_keys.h"
#include "game/look/skin_selection.h"


void BatSkin::Apply() {
  for (engine::SceneObject* bat : Batmodels) {
    if (bat) bat->SetActive(false);
  }
  // Even the fallback index 0 needs an entry to point at.
  if (Batmodels.empty()) return;
  engine::SceneObject* chosen = Batmodels[static_cast<std::size_t>(SelectedSkin(PrefsKeys::ShopBat, Batmodels.size()))];
  if (chosen) chosen->SetActive(true);
}
