#pragma once
// A team as authored in the team data: its names, colours, art and players.
//
// The complete squad owns the team's players (playerId = index in _squad). The playing eleven in _players are
// handles to squad members, in batting order, so the squad screen changes the eleven by pointing a slot at
// another squad member, and a rename or captaincy change on a squad member shows wherever he plays. Copying a
// Team copies the handles, not the players: both copies name the same people.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "game/core/player_stats.h"
#include "game/core/team_art.h"

using PlayerRef = std::shared_ptr<PlayerStats>;

struct Team {
  static constexpr int kElevenSize = 11;

  // A plain record: eleven default players who are also its whole squad, so every slot is always filled.
  Team();

  std::array<PlayerRef, kElevenSize> _players;  // the eleven, batting order
  std::string _teamName = "Team";
  std::string _teamFullName = "Team";
  std::int32_t TeamID = 0;
  engine::SpriteRef _flag;
  engine::SpriteRef _logo;
  std::int32_t _Strength = 70;
  engine::TextureRef teamUniform;
  engine::TextureRef teamKit;
  engine::Color _teamColor = engine::Color::White();
  engine::SpriteRef CaptainImg;

  std::vector<PlayerRef> _squad;  // every player of the team, eleven and substitutes; index = playerId
  FlagDesign _flagDesign;
  KitDesign _kitDesign;

  // The squad member with this player id, or null when the id is outside the squad (a stale stored id).
  PlayerStats* SquadPlayer(int player_id) const;
  // Slot of the squad member in the eleven, or -1 when he is a substitute.
  int SlotOf(int player_id) const;
  // The slot every screen shows as captain: the first of the eleven marked captain, or slot 0 when nobody
  // in the eleven is (the captain was dropped to the substitutes, or the data names none).
  int CaptainSlot() const;
};
