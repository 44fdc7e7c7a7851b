/*
 * Starts a team with eleven default players, each record shared by the squad and the matching
 * slot, and looks players up by id or slot.
 */
#include "game/core/team.h"

Team::Team() {
  _squad.reserve(kElevenSize);
  for (int i = 0; i < kElevenSize; ++i) {
    auto player = std::make_shared<PlayerStats>();
    player->playerId = i;
    _squad.push_back(player);
    _players[static_cast<std::size_t>(i)] = player;
  }
}

PlayerStats* Team::SquadPlayer(int player_id) const {
  if (player_id < 0 || static_cast<std::size_t>(player_id) >= _squad.size()) return nullptr;
  return _squad[static_cast<std::size_t>(player_id)].get();
}

// The lowest marked slot wins; with no captain marked, slot 0 is returned.
int Team::CaptainSlot() const {
  for (int slot = 0; slot < kElevenSize; ++slot) {
    const PlayerRef& player = _players[static_cast<std::size_t>(slot)];
    if (player && player->isCaptain) return slot;
  }
  return 0;
}

// Empty slots are skipped; -1 means not in the eleven.
int Team::SlotOf(int player_id) const {
  for (int s = 0; s < kElevenSize; ++s) {
    const auto& p = _players[static_cast<std::size_t>(s)];
    if (p && p->playerId == player_id) return s;
  }
  return -1;
}
