/*
 * Fills the rows from the stored draw: entry i gives a team id, and the registry turns it into a
 * name and a flag.
 */
#include "game/menus/show_groups.h"

#include "engine/store/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/core/teams.h"

void ShowGroups::OnActivate() {
  if (!Teams::instance) return;
  const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  for (std::size_t i = 0; i < Teams::instance->_teams.size(); ++i) {
    const int id = store.GetInt(PrefsKeys::GroupsId(static_cast<int>(i)), PrefsKeys::Fallback::GroupsId);
    const Team* team = Teams::instance->FindTeam(id);
    // An id the registry does not know leaves its row as it was.
    if (!team) continue;
    if (i < _teamNames.size() && _teamNames[i]) _teamNames[i]->SetText(team->_teamFullName);
    if (i < _flags.size() && _flags[i]) _flags[i]->set_sprite(team->_flag);
  }
}
