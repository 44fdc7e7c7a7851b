#pragma once
// One player, as authored in the team data. The registry owns every record; everyone else points at them, so a
// rename or a captaincy change made on the squad screen is seen by every model and card showing that player.
#include <cstdint>
#include <string>

#include "engine/render/texture.h"
#include "game/core/player_enums.h"

struct PlayerStats {
  using playerRole = ::playerRole;
  using SkinType = ::SkinType;
  using BatsmanType = ::BatsmanType;
  using BowlerType = ::BowlerType;

  std::string _playerName = "player";
  std::int32_t TeamID = 0;
  std::int32_t playerId = 0;  // index in the team's complete squad
  engine::TextureRef _playerNumberTexture;
  engine::TextureRef _faceTexture;
  engine::TextureRef _faceMaskTexture;
  engine::TextureRef _bodyTexture;
  std::int32_t _age = 20;
  playerRole _playerRole = playerRole::Batsman;
  SkinType _skinType = SkinType::LightBrown;
  BatsmanType _batsmantype = BatsmanType::Right;
  bool isCaptain = false;
  BowlerType _mBolwertype = BowlerType::RF;
  std::int32_t bowlingForce = 300;
  float LeftSwing = 0.0f;   // percent
  float RightSwing = 0.0f;  // percent
};
