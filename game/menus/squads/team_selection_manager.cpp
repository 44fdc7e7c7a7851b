/*
 * Drives the choice of two different teams. Each next or previous call moves one side's id through
 * Browse, which is told the other side's id so as to skip it, then refreshes that side's figure,
 * the texts and bars of both sides, and the side's colour and captain picture. The ids stay inside
 * this panel until StartGame hands them to the app state.
 */
#include "game/menus/squads/team_selection_manager.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/core/teams.h"
#include "game/squads/character_stats.h"
#include "game/squads/stored_reading.h"

int TeamSelectionManager::TeamCount() {
  return Teams::instance ? static_cast<int>(Teams::instance->_teams.size()) : 0;
}

int TeamSelectionManager::Browse(int from, int step, int other) {
  const int n = TeamCount();
  // With fewer than two teams the loop below could find nothing but `other` and never end.
  if (n < 2) return from;
  int id = from;
  do {
    // With six teams, going up from 4 while the other side holds 5 gives 5, which is skipped, then
    // 6, which wraps to 0. With two teams the search comes back to `from`, so the side keeps its
    // team.
    id += step;
    if (id >= n) id = 0;
    if (id < 0) id = n - 1;
  } while (id == other);
  return id;
}

void TeamSelectionManager::OnStart() {
  if (!_ac) _ac = object().GetComponent<engine::AudioSource>();
  // The start teams are designer values; ones the registry does not hold are read as the nearest it does, and
  // the two sides are kept apart.
  const int last = TeamCount() - 1;
  // Side 2 gives way when both sides land on one team: two start ids of 9 in a registry of six
  // both become 5, and side 2 then moves on to 0.
  if (last >= 0) {
    _t1ID = StoredReading::Nearest("team choice, side 1", _t1ID, 0, last);
    _t2ID = StoredReading::Nearest("team choice, side 2", _t2ID, 0, last);
    if (_t2ID == _t1ID) _t2ID = Browse(_t2ID, 1, _t1ID);
  }
  UpdateCaptain(_captain1, _t1ID);
  UpdateCaptain(_captain2, _t2ID);
  ChnageTeam1Details();
  ChnageTeam2Details();
}

void TeamSelectionManager::NextT1() {
  _t1ID = Browse(_t1ID, 1, _t2ID);
  UpdateCaptain(_captain1, _t1ID);
  ChnageTeam1Details();
}

void TeamSelectionManager::PreviousT1() {
  _t1ID = Browse(_t1ID, -1, _t2ID);
  UpdateCaptain(_captain1, _t1ID);
  ChnageTeam1Details();
}

void TeamSelectionManager::NextT2() {
  _t2ID = Browse(_t2ID, 1, _t1ID);
  UpdateCaptain(_captain2, _t2ID);
  ChnageTeam2Details();
}

void TeamSelectionManager::PreviousT2() {
  _t2ID = Browse(_t2ID, -1, _t1ID);
  UpdateCaptain(_captain2, _t2ID);
  ChnageTeam2Details();
}

void TeamSelectionManager::StartGame() {
  // SetTeams refuses a pair made of the same team twice, which a registry of one team can still
  // produce, since Browse has nowhere to go.
  if (!AppController::SetTeams(_t1ID, _t2ID)) {
    engine::Log::Error("the team choice shows team " + std::to_string(_t1ID) + " on both sides; nothing was chosen");
  }
}

void TeamSelectionManager::UpdateCaptain(CharacterStats* figure, int team_id) {
  if (_ac && _changeSound) _ac->PlayOneShot(_changeSound);
  const Team* team = Teams::instance ? Teams::instance->FindTeam(team_id) : nullptr;
  // The figure takes the player in slot 0 of the eleven, whether or not he is the captain; without
  // such a player it keeps its earlier look.
  if (figure && team && team->_players[0]) {
    figure->_playerStats = team->_players[0];
    figure->ApplyPhyisque();
  }
  UpdateUI();
}

void TeamSelectionManager::UpdateUI() {
  const auto side = [](int id, engine::Image* flag, engine::Text* name, engine::Text* power, engine::Image* bar) {
    const Team* team = Teams::instance ? Teams::instance->FindTeam(id) : nullptr;
    if (!team) return;
    if (flag) flag->set_sprite(team->_logo);
    if (name) name->SetText(team->_teamFullName);
    if (power) power->SetText(std::to_string(team->_Strength));
    // Strength is taken as a percentage: 85 fills 0.85 of the bar.
    if (bar) bar->set_fill_amount(static_cast<float>(team->_Strength) / 100.0f);
  };
  side(_t1ID, _flag1, _teamName1Text, _team1Power, _powerBar1);
  side(_t2ID, _flag2, _teamName2Text, _team2Power, _powerBar2);
}

void TeamSelectionManager::ChangeDetails(int team_id, engine::Color& color, engine::SpriteRef& captain_sprite,
                                         engine::Image* captain, const std::vector<engine::Image*>& glow) const {
  const Team* team = Teams::instance ? Teams::instance->FindTeam(team_id) : nullptr;
  if (!team) return;
  // The colour and sprite are references to the calling side's own fields, so the choice is kept
  // there as well as shown; an unknown team leaves both as they were.
  color = team->_teamColor;
  captain_sprite = team->CaptainImg;
  if (captain) captain->set_sprite(captain_sprite);
  for (engine::Image* g : glow) {
    if (g) g->set_color(color);
  }
}

void TeamSelectionManager::ChnageTeam1Details() {
  ChangeDetails(_t1ID, _team1Color, _team1CaptainImg, _Team1Captain, _team1GlowImg);
}

void TeamSelectionManager::ChnageTeam2Details() {
  ChangeDetails(_t2ID, _team2Color, _team2CaptainImg, _Team2Captain, _team2GlowImg);
}
