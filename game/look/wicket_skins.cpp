/*
 * Applies the stored wicket choice twice over, to the stumps' materials and to their decoration,
 * both reading the same key.
 */
#include "game/look/wicket_skins.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/prefs_keys.h"
#include "game/look/skin_selection.h"

void WicketSkins::Apply() {
  if (mats.empty()) return;
  const engine::Material& design = mats[static_cast<std::size_t>(SelectedSkin(PrefsKeys::ShopWickets, mats.size()))];
  ForEachRendererBelow(object(), [&](engine::MeshRenderer& r) {
    // One entry per submesh, so no part keeps its old material; without submeshes one slot is
    // filled.
    const std::size_t slots = r.mesh && !r.mesh->submeshes.empty() ? r.mesh->submeshes.size() : 1;
    r.materials.assign(slots, design);
  });
}


void WicketTattos::Apply() {
  // Hiding all of them first leaves at most the chosen one showing.
  for (engine::SceneObject* tatto : _tattos) {
    if (tatto) tatto->SetActive(false);
  }
  if (_tattos.empty()) return;
  engine::SceneObject* chosen = _tattos[static_cast<std::size_t>(SelectedSkin(PrefsKeys::ShopWickets, _tattos.size()))];
  if (chosen) chosen->SetActive(true);
}
