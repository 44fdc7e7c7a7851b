/*
 * Fills one posed figure and its labels from a team id and a slot number. UpdateCaptain applies
 * the outfit and the pose first, since they need no team, then looks up the team and the player. A
 * failed lookup logs a warning and returns, so the record and the labels stay as they were
 * although outfit and pose have changed.
 */
#include "game/squads/show_player.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/teams.h"
#include "game/squads/character_stats.h"

void ShowPlayer::SetPose() const {
  if (_anim) _anim->SetInteger("id", _animationID);
}

void ShowPlayer::UpdateCaptain() {
  if (_captain) {
    switch (_type) {
      case playerType::batsman:
        _captain->mGloves.SetShown(false);
        _captain->mPads.SetShown(false);
        _captain->mHelmet.SetShown(false);
        _captain->mBat.SetShown(true);
        break;
      case playerType::bowler:
        _captain->mGloves.SetShown(false);
        _captain->mGloves1.SetShown(true);
        _captain->mPads.SetShown(false);
        _captain->mHelmet.SetShown(false);
        _captain->mBat.SetShown(false);
        break;
    }
  }
  SetPose();

  const Team* team = Teams::instance ? Teams::instance->FindTeam(_t1ID) : nullptr;
  if (!team) {
    engine::Log::Warning("player figure '" + object().name() + "': team " + std::to_string(_t1ID) +
                         " is not in the team registry");
    return;
  }
  // The order matters: the range is checked before the slot is indexed, and the last test rejects
  // an empty slot, so player can be dereferenced below.
  if (_playerID < 0 || _playerID >= Team::kElevenSize || !team->_players[static_cast<std::size_t>(_playerID)]) {
    engine::Log::Warning("player figure '" + object().name() + "': team " + std::to_string(_t1ID) +
                         " has no player in slot " + std::to_string(_playerID));
    return;
  }
  const PlayerRef& player = team->_players[static_cast<std::size_t>(_playerID)];
  if (_captain) {
    // The record goes in first because ApplyPhyisque reads it.
    _captain->_playerStats = player;
    _captain->ApplyPhyisque();
  }
  if (_flag) _flag->set_sprite(team->_flag);
  if (_teamNameText) _teamNameText->SetText(team->_teamFullName);
  if (_playerName) _playerName->SetText(player->_playerName);
  if (CptainImg) CptainImg->set_sprite(team->CaptainImg);
  if (_playerType) _playerType->set_sprite(Teams::instance->RoleIcon(player->_playerRole));
}

void ShowPlayer::OnActivate() { SetPose(); }

