/*
 * Checks a stored shop choice against the number of items on offer, and walks an object tree to
 * hand its mesh renderers to a callback.
 */
#include "game/look/skin_selection.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "game/squads/stored_reading.h"

int SelectedSkin(std::string_view category_tag, std::size_t item_count) {
  const std::string key = PrefsKeys::Selected(category_tag);
  const int stored = engine::KeyValueStore::Instance().GetInt(key, PrefsKeys::Fallback::Selected);
  // The sign is tested before the cast, because -1 as a std::size_t would be huge. With three
  // items, 2 passes and 3 does not.
  if (stored >= 0 && static_cast<std::size_t>(stored) < item_count) return stored;
  static std::set<std::pair<std::string, int>> told;
  if (told.insert({key, stored}).second) {
    StoredReading::SaidOnce("stored " + key + " = " + std::to_string(stored) + " names no item (there are " +
                         std::to_string(item_count) + "); item 0 is shown");
  }
  // An empty list also gets 0, so a caller must check its list before indexing.
  return 0;
}

void ForEachRendererBelow(engine::SceneObject& root, const std::function<void(engine::MeshRenderer&)>& each) {
  for (engine::MeshRenderer* r : root.GetComponents<engine::MeshRenderer>()) each(*r);
  for (engine::Transform* child : root.transform().children()) ForEachRendererBelow(child->object(), each);
}
