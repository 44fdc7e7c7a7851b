/*
 * Keeps the teams in a vector indexed by team id and answers lookups of teams, role icons and skin
 * colours. Lookups through the static instance pointer work only between OnCreate and OnDestroy of
 * the surviving registry; outside that span TeamOrStandIn falls back to a plain team.
 * ReadStoredElevens needs the teams and their squads in place first, because it turns stored
 * player ids into handles from each squad.
 */
#include "game/core/teams.h"

#include <array>
#include <memory>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"

Teams* Teams::instance = nullptr;

namespace {
engine::SpriteRef Icon(const char* name, engine::Color primary) {
  return std::make_shared<const engine::Sprite>(engine::Sprite{name, primary, engine::Color::White()});
}
}  // namespace

Teams::Teams()
    : _batIcon(Icon("icon/bat", {0.85f, 0.65f, 0.35f, 1})),
      _ballIcon(Icon("icon/ball", {0.80f, 0.10f, 0.10f, 1})),
      _wicketIcon(Icon("icon/wicket", {0.95f, 0.90f, 0.75f, 1})),
      _allrounderIcon(Icon("icon/allrounder", {0.20f, 0.55f, 0.90f, 1})),
      _bodycolor{{0.96f, 0.86f, 0.78f, 1}, {0.90f, 0.74f, 0.60f, 1}, {0.78f, 0.57f, 0.40f, 1},
                 {0.55f, 0.36f, 0.24f, 1}, {0.36f, 0.23f, 0.15f, 1}} {}

const engine::SpriteRef& Teams::RoleIcon(playerRole role) const {
  switch (role) {
    case playerRole::Bowler: return _ballIcon;
    case playerRole::Batsman: return _batIcon;
    case playerRole::WicketKeeper: return _wicketIcon;
    default: return _allrounderIcon;
  }
}

engine::Color Teams::BodyColor(SkinType skin) const {
  if (_bodycolor.empty()) return engine::Color::White();
  const auto i = static_cast<int>(skin);
  const auto last = static_cast<int>(_bodycolor.size()) - 1;
  const int dark = static_cast<int>(SkinType::DarkBrown);
  if (i >= 0 && i < dark && i <= last) return _bodycolor[static_cast<std::size_t>(i)];
  // A table too short to hold DarkBrown's entry yields its last colour, so the index never runs
  // past the end.
  return _bodycolor[static_cast<std::size_t>(dark <= last ? dark : last)];
}

// The pointer leads into _teams, so replacing or growing that vector leaves it dangling.
Team* Teams::FindTeam(int team_id) {
  if (team_id < 0 || static_cast<std::size_t>(team_id) >= _teams.size()) return nullptr;
  return &_teams[static_cast<std::size_t>(team_id)];
}

const Team* Teams::FindTeam(int team_id) const { return const_cast<Teams*>(this)->FindTeam(team_id); }

// The result is a copy: changing its slots leaves the registry's eleven alone, but its players are
// shared with the registry.
Team Teams::TeamOrStandIn(int team_id) {
  if (instance) {
    if (const Team* team = instance->FindTeam(team_id)) return *team;
  }
  engine::Log::Error("team " + std::to_string(team_id) + " is not in the team registry; a plain team stands in");
  Team stand_in;
  stand_in.TeamID = team_id;
  return stand_in;
}

void Teams::ReadStoredElevens() {
  const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  for (Team& team : _teams) {
    std::array<PlayerRef, Team::kElevenSize> eleven;
    std::set<int> seen;
    int stored = 0;
    bool sound = true;
    for (int s = 0; s < Team::kElevenSize; ++s) {
      const std::string key = PrefsKeys::TeamXI(team.TeamID, s);
      if (!store.HasKey(key)) continue;
      ++stored;
      const int id = store.GetInt(key, PrefsKeys::Fallback::TeamXI);
      // The range test comes first, so only valid ids enter the set; insert reports false for a
      // repeat. If two slots both store 4, the second clears sound, and the authored eleven stays
      // although stored reaches 11.
      if (id < 0 || id >= static_cast<int>(team._squad.size()) || !seen.insert(id).second) {
        sound = false;
        continue;
      }
      eleven[static_cast<std::size_t>(s)] = team._squad[static_cast<std::size_t>(id)];
    }
    if (stored == 0) continue;
    if (stored < Team::kElevenSize || !sound) {
      engine::Log::Warning("the stored eleven of " + team._teamFullName +
                           " is incomplete or names a player twice or outside the squad; the authored eleven plays");
      continue;
    }
    // Reached only with eleven valid, distinct ids, so no slot is left null.
    team._players = eleven;
  }
}

void Teams::OnCreate() {
  if (instance && instance != this) {
    object().Destroy();
    return;
  }
  instance = this;
  object().KeepAcrossLoads();
}

void Teams::OnDestroy() {
  // A duplicate removed in OnCreate must not clear the pointer to the surviving registry.
  if (instance == this) instance = nullptr;
}
