/*
 * Shows one player's entry in the squad list and passes its clicks on to the squad manager in
 * _SSM, handing over itself as the entry concerned. UpdateUI fills in the player's details, and
 * the two effect methods switch the entry between its selected and plain looks.
 */
#include "game/menus/squads/player_data_btn_ui.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/teams.h"
#include "game/menus/squads/squad_selection_manager.h"

namespace {

const engine::Color kSelectedOutline{255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const engine::Color kPlainOutline{1.0f, 0.0f, 0.0f, 1.0f};

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void PlayerDataBtnUi::UpdateUI() {
  if (!_player) return;
  Show(CaptainImg, _player->isCaptain);
  if (_indexNumText) _indexNumText->SetText(std::to_string(indexId + 1));
  if (_playerName) _playerName->SetText(_player->_playerName);
  if (_playerRole && Teams::instance) _playerRole->set_sprite(Teams::instance->RoleIcon(_player->_playerRole));
}

void PlayerDataBtnUi::TurnOnBtnEffect() {
  if (PlayerBtn) {
    // The selected entry stops taking clicks until TurnOffBtnEffect restores it, so it is not
    // selected twice in a row.
    PlayerBtn->set_interactable(false);
    PlayerBtn->set_outline_color(kSelectedOutline);
  }
  // Only a playing entry whose player is not the wicketkeeper gets the change control.
  if (IsPlaying && _player && _player->_playerRole != playerRole::WicketKeeper) Show(ChangeBtn, true);
}

void PlayerDataBtnUi::TurnOffBtnEffect() {
  if (PlayerBtn) {
    PlayerBtn->set_interactable(true);
    PlayerBtn->set_outline_color(kPlainOutline);
  }
  if (IsPlaying) Show(ChangeBtn, false);
}

void PlayerDataBtnUi::OnSelect() {
  if (_SSM) _SSM->SelectPlayerBtn(*this);
}

void PlayerDataBtnUi::ChangeBtnFun() {
  if (_SSM) _SSM->ChnagePlayerBtn(*this);
}

void PlayerDataBtnUi::ReplaceBtnFun() {
  if (_SSM) _SSM->Replace(*this);
}

// The handlers capture this, so the component must still exist whenever one of its buttons can be
// clicked.
void PlayerDataBtnUi::Connect() {
  if (PlayerBtn) PlayerBtn->AddClickHandler([this] { OnSelect(); });
  if (ChangeBtn) {
    if (auto* b = ChangeBtn->GetComponent<engine::Button>()) b->AddClickHandler([this] { ChangeBtnFun(); });
  }
  if (ReplaceBtn) {
    if (auto* b = ReplaceBtn->GetComponent<engine::Button>()) b->AddClickHandler([this] { ReplaceBtnFun(); });
  }
}

