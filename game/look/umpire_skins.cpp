/*
 * Gives each renderer below the object a one-entry material list, the chosen outfit; with no
 * outfits the renderers keep their own.
 */
#include "game/look/umpire_skins.h"

#include "engine/render/mesh_renderer.h"
#include "game/core/prefs_keys.h"
#include "game/look/skin_selection.h"

void UmpireSkins::Apply() {
  if (mats.empty()) return;
  const engine::Material& outfit = mats[static_cast<std::size_t>(SelectedSkin(PrefsKeys::ShopUmpires, mats.size()))];
  ForEachRendererBelow(object(), [&](engine::MeshRenderer& r) { r.materials = {outfit}; });
}
