/*
 * Drives the choice of the one team that enters the tournament. Browsing changes `_t1ID` and
 * redraws the figure, texts, bar, picture and colours from the registry, while nothing outside the
 * panel changes. SelectTeam then publishes the id, and TournamentManager calls it before it opens
 * the squad screen.
 */
#include "game/menus/squads/tournament_team_selection.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/core/teams.h"
#include "game/squads/character_stats.h"
#include "game/squads/stored_reading.h"

namespace {

int TeamCount() { return Teams::instance ? static_cast<int>(Teams::instance->_teams.size()) : 0; }

const Team* Shown(int id) { return Teams::instance ? Teams::instance->FindTeam(id) : nullptr; }

}  // namespace

void TournamentTeamSelection::OnStart() {
  if (!_ac) _ac = object().GetComponent<engine::AudioSource>();
  // An empty registry has no nearest team, so the start id is left alone.
  if (TeamCount() > 0) _t1ID = StoredReading::Nearest("tournament team choice", _t1ID, 0, TeamCount() - 1);
  UpdateCaptain(_captain, _t1ID);
  ChnageTeam1Details();
}

void TournamentTeamSelection::NextT1() {
  if (TeamCount() == 0) return;
  _t1ID = _t1ID + 1 >= TeamCount() ? 0 : _t1ID + 1;
  UpdateCaptain(_captain, _t1ID);
  ChnageTeam1Details();
}

void TournamentTeamSelection::PreviousT1() {
  // With no teams the wrap below would give -1, the id that stands for no tournament running.
  if (TeamCount() == 0) return;
  _t1ID = _t1ID - 1 < 0 ? TeamCount() - 1 : _t1ID - 1;
  UpdateCaptain(_captain, _t1ID);
  ChnageTeam1Details();
}

void TournamentTeamSelection::SelectTeam() {
  // The app state tells the squad screen whose players to show; the stored key is what marks a
  // tournament as entered when TournamentManager next checks. Flush follows so that the entry does
  // not wait for a later write.
  AppController::T1 = _t1ID;
  engine::KeyValueStore::Instance().SetInt(PrefsKeys::TournamentTeam, _t1ID);
  engine::KeyValueStore::Instance().Flush();
}

void TournamentTeamSelection::UpdateCaptain(CharacterStats* figure, int team_id) {
  if (_ac && _changeSound) _ac->PlayOneShot(_changeSound);
  const Team* team = Shown(team_id);
  // Slot 0 of the eleven supplies the figure; if it is empty the figure stays as it was, but the
  // texts are still refreshed.
  if (figure && team && team->_players[0]) {
    figure->_playerStats = team->_players[0];
    figure->ApplyPhyisque();
  }
  UpdateUI();
}

void TournamentTeamSelection::UpdateUI() {
  const Team* team = Shown(_t1ID);
  if (!team) return;
  if (_flag1) _flag1->set_sprite(team->_logo);
  if (_teamName1Text) _teamName1Text->SetText(team->_teamFullName);
  if (_team1Power) _team1Power->SetText(std::to_string(team->_Strength));
  if (_powerBar1) _powerBar1->set_fill_amount(static_cast<float>(team->_Strength) / 100.0f);
}

void TournamentTeamSelection::ChnageTeam1Details() {
  const Team* team = Shown(_t1ID);
  if (!team) return;
  _team1Color = team->_teamColor;
  _team1CaptainImg = team->CaptainImg;
  if (_Team1Captain) _Team1Captain->set_sprite(_team1CaptainImg);
  for (engine::Image* g : _team1GlowImg) {
    if (g) g->set_color(_team1Color);
  }
}
