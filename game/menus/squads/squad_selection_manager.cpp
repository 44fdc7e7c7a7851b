/*
 * Fills the squad screen from the player's team record and carries the changes back. Activation
 * runs in a fixed order: names are stored once per team, rows are built, the first row is
 * selected, then the captain's slot is stored once and restored. From then on the rows hold the
 * working eleven: a swap exchanges the players of two rows, and the record's slots take them over
 * in OnSquadNextBtn, which also stores the captain's slot. Renames go to the store at once.
 */
#include "game/menus/squads/squad_selection_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/core/teams.h"
#include "game/menus/squads/player_data_btn_ui.h"
#include "game/squads/stored_reading.h"

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// The first `limit` characters of a UTF-8 text (the input field only ever hands over whole characters).
std::string FirstCharacters(const std::string& text, int limit) {
  // `end` moves past one lead byte and then past its continuation bytes (10xxxxxx), so a cut never
  // splits a character: "Zoë" is four bytes, and a limit of 3 still returns all four.
  std::size_t end = 0;
  for (int n = 0; end < text.size() && n < limit; ++n) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string SquadSelectionManager::CleanName(const std::string& typed, const std::string& current) {
  // Trimming comes before the empty test, so a name of blanks alone keeps `current`; the cut comes
  // last, so leading blanks use up none of the 20 characters.
  const std::string name = Trimmed(engine::InputField::CleanLine(typed));
  if (name.empty()) return current;
  return FirstCharacters(name, kMaxNameLength);
}

Team* SquadSelectionManager::PlayerTeam() const {
  Team* team = Teams::instance ? Teams::instance->FindTeam(AppController::T1) : nullptr;
  if (!team) engine::Log::Error("the squad screen: team " + std::to_string(AppController::T1) + " is not in the team registry");
  return team;
}

void SquadSelectionManager::OnActivate() {
  Team* team = PlayerTeam();
  if (!team) return;
  SavePlayerNames(*team);
  InitAllBtns(*team);
  if (!_playingXIBtns.empty()) SelectPlayerBtn(*_playingXIBtns.front());
  // Needs the rows built above, since the captain is looked for among them; ShowCurrentCapt then
  // reads the slot stored here.
  SaveCurrentCaptain(*team);
  ShowCurrentCapt(*team);
}

void SquadSelectionManager::SavePlayerNames(Team& team) {
  // Without this flag each opening would write the record's names over the renames in the store.
  if (Store().HasKey(PrefsKeys::firstTimeName(team.TeamID))) return;
  for (const PlayerRef& p : team._squad) Store().SetString(PrefsKeys::PlayersName(team.TeamID, p->playerId), p->_playerName);
  Store().SetInt(PrefsKeys::firstTimeName(team.TeamID), PrefsKeys::kFlagSet);
}

void SquadSelectionManager::LoadStoredName(const Team& team, PlayerStats& player) const {
  const std::string key = PrefsKeys::PlayersName(team.TeamID, player.playerId);
  const std::string stored = Store().GetString(key);
  // Stored text gets the same cleaning as typed text, so an empty or blank entry gives way to the
  // name the player already has.
  const std::string name = CleanName(stored, player._playerName);
  if (name != stored) {
    StoredReading::SaidOnce("stored \"" + key + "\" " + (stored.empty() ? "is empty" : "is not a name a row can show") +
                         "; the player is shown as \"" + name + "\"");
  }
  player._playerName = name;
}

// Null means that no row could be made; InitAllBtns then goes on without one, having already
// loaded the player's name.
PlayerDataBtnUi* SquadSelectionManager::NewRow(engine::ScrollList* container) {
  if (!PlayerDataBtn || !container) return nullptr;
  engine::SceneObject& row = container->AddItem(*PlayerDataBtn);
  row.transform().set_local_scale({1.0f, 1.0f, 1.0f});
  auto* btn = row.GetComponent<PlayerDataBtnUi>();
  if (!btn) {
    engine::Log::Error("the squad screen's row template has no PlayerDataBtnUi");
    return nullptr;
  }
  btn->_SSM = this;
  btn->Connect();
  return btn;
}

void SquadSelectionManager::InitAllBtns(Team& team) {
  // These plain pointers lead to the rows of the previous opening, so they are dropped before the
  // containers are emptied.
  _playingXIBtns.clear();
  _subtituteXIBtns.clear();
  _selectedBtn = nullptr;
  if (Playing11Container) Playing11Container->Clear();
  if (SubstituteContainer) SubstituteContainer->Clear();
  SetText(_teamNameText, team._teamFullName);
  if (_flag) _flag->set_sprite(team._flag);

  const int squad_size = static_cast<int>(team._squad.size());
  for (int s = 0; s < Team::kElevenSize; ++s) {
    PlayerRef& entry = team._players[static_cast<std::size_t>(s)];
    const std::string key = PrefsKeys::TeamXI(team.TeamID, s);
    // The slot's present player is written before the slot is read back, so the record's eleven
    // decides what is shown, not one stored earlier. The id then serves as a position in the
    // squad: id 7 picks `_squad[7]`.
    Store().SetInt(key, entry->playerId);
    PlayerDataBtnUi* btn = NewRow(Playing11Container);
    const int id = Store().GetInt(key, PrefsKeys::Fallback::TeamXI);
    if (id >= 0 && id < squad_size) {
      entry = team._squad[static_cast<std::size_t>(id)];
    } else {
      StoredReading::SaidOnce("stored \"" + key + "\" is " + std::to_string(id) + ", past the squad of " +
                           std::to_string(squad_size) + "; slot " + std::to_string(s) + " keeps " + entry->_playerName);
    }
    LoadStoredName(team, *entry);
    if (!btn) continue;
    btn->IsPlaying = true;
    // Replace uses this number as an index into `_playingXIBtns`, so rows have to be added in slot
    // order.
    btn->indexId = s;
    btn->_player = entry;
    btn->UpdateUI();
    _playingXIBtns.push_back(btn);
  }
  int k = 0;
  for (const PlayerRef& p : team._squad) {
    // Runs after the eleven is settled, because SlotOf tells who holds no slot and so belongs
    // among the substitutes.
    if (team.SlotOf(p->playerId) >= 0) continue;
    LoadStoredName(team, *p);
    PlayerDataBtnUi* btn = NewRow(SubstituteContainer);
    if (!btn) continue;
    btn->IsPlaying = false;
    btn->indexId = k++;
    btn->_player = p;
    btn->UpdateUI();
    _subtituteXIBtns.push_back(btn);
  }
}

void SquadSelectionManager::SelectPlayerBtn(PlayerDataBtnUi& btn) {
  _selectedBtn = &btn;
  Show(MakeCaptainBtn, btn._player && !btn._player->isCaptain && btn.IsPlaying);
  // Highlights are cleared on both lists, the chosen row included, before that row is lit again.
  // Hiding the replace controls also calls off a change that was begun but not finished.
  for (PlayerDataBtnUi* b : _playingXIBtns) b->TurnOffBtnEffect();
  for (PlayerDataBtnUi* b : _subtituteXIBtns) {
    b->TurnOffBtnEffect();
    Show(b->ReplaceBtn, false);
  }
  btn.TurnOnBtnEffect();
  if (btn._player) _selectedPlayer = btn._player->playerId;
  UpdateSelPlayerData();
}

void SquadSelectionManager::UpdateSelPlayerData() {
  LoadName();
  if (!_selectedBtn || !_selectedBtn->_player) return;
  const Team* team = Teams::instance ? Teams::instance->FindTeam(AppController::T1) : nullptr;
  const PlayerStats* p = team ? team->SquadPlayer(_selectedPlayer) : nullptr;
  if (!p) p = _selectedBtn->_player.get();
  SetText(SelPlayerRole, EnumName(p->_playerRole));
  SetText(BatStyle, EnumName(p->_batsmantype));
  const playerRole role = _selectedBtn->_player->_playerRole;
  if (role == playerRole::WicketKeeper || role == playerRole::Batsman) {
    SetText(BallStyle, "NILL");
    Show(BallSpeedBox, false);
  } else {
    Show(BallSpeedBox, true);
    // The quotient is truncated, not rounded: a force of 401 gives 148.5 and shows as "148Km/h".
    SetText(BallSpeed, std::to_string(static_cast<long long>(static_cast<double>(p->bowlingForce) / 2.7)) + "Km/h");
    SetText(BallStyle, EnumName(p->_mBolwertype));
  }
}

void SquadSelectionManager::ChnagePlayerBtn(PlayerDataBtnUi& btn) {
  // Only the slot is remembered here; the swap waits until Replace is given a substitute's row.
  PlayerToChange = btn.indexId;
  for (PlayerDataBtnUi* b : _playingXIBtns) Show(b->ChangeBtn, false);
  for (PlayerDataBtnUi* b : _subtituteXIBtns) Show(b->ReplaceBtn, true);
}

void SquadSelectionManager::Replace(PlayerDataBtnUi& sub) {
  if (PlayerToChange < 0 || PlayerToChange >= static_cast<int>(_playingXIBtns.size())) return;
  PlayerDataBtnUi& x = *_playingXIBtns[static_cast<std::size_t>(PlayerToChange)];
  // The wicket-keeper's change control is never shown; a change that reaches him anyway is refused, since
  // the side would take the field without a keeper.
  if (!x._player || !sub._player || x._player->_playerRole == playerRole::WicketKeeper) return;
  // Captaincy stays with the slot. CurrentCap holds a slot number, so when the captain in slot 4
  // goes out, the flag passes to the newcomer and CurrentCap remains 4.
  if (x._player->isCaptain) {
    x._player->isCaptain = false;
    sub._player->isCaptain = true;
  }
  // The players change places but indexId and IsPlaying stay with their rows; the team record
  // keeps its old eleven until OnSquadNextBtn.
  std::swap(x._player, sub._player);
  x.UpdateUI();
  sub.UpdateUI();
  for (PlayerDataBtnUi* b : _subtituteXIBtns) Show(b->ReplaceBtn, false);
  _selectedPlayer = x._player->playerId;
  if (_selectedBtn) Show(_selectedBtn->ChangeBtn, true);
  UpdateSelPlayerData();
}

void SquadSelectionManager::MakeCaptainSeletdPlayer() {
  if (!_selectedBtn || !_selectedBtn->_player || !_selectedBtn->IsPlaying) return;
  // The eleven's flags are cleared before one is set, which leaves a single captain among them.
  // The slot waits in CurrentCap until OnSquadNextBtn stores it.
  for (PlayerDataBtnUi* b : _playingXIBtns) {
    if (b->_player) b->_player->isCaptain = false;
  }
  _selectedBtn->_player->isCaptain = true;
  CurrentCap = _selectedBtn->indexId;
  for (PlayerDataBtnUi* b : _playingXIBtns) b->UpdateUI();
  Show(MakeCaptainBtn, false);
}

void SquadSelectionManager::SaveCurrentCaptain(const Team& team) {
  if (Store().HasKey(PrefsKeys::firstTimeCaptain(team.TeamID))) return;
  // If no row carries the flag, CurrentCap keeps the value it had, 0 on a new screen, and that
  // slot is stored.
  for (PlayerDataBtnUi* b : _playingXIBtns) {
    if (b->_player && b->_player->isCaptain) {
      CurrentCap = b->indexId;
      break;
    }
  }
  Store().SetInt(PrefsKeys::firstTimeCaptain(team.TeamID), PrefsKeys::kFlagSet);
  Store().SetInt(PrefsKeys::TeamCaptain(team.TeamID), CurrentCap);
}

void SquadSelectionManager::ShowCurrentCapt(const Team& team) {
  // With no rows the slot's upper limit below would be -1 and there would be no row to mark.
  if (_playingXIBtns.empty()) return;
  CurrentCap = StoredReading::IntInRange(PrefsKeys::TeamCaptain(team.TeamID), PrefsKeys::Fallback::TeamCaptain, 0,
                                         static_cast<int>(_playingXIBtns.size()) - 1);
  // The stored slot overrules the flags the players carry, so both lists are cleared before that
  // one slot is marked.
  for (PlayerDataBtnUi* b : _playingXIBtns) b->_player->isCaptain = false;
  for (PlayerDataBtnUi* b : _subtituteXIBtns) b->_player->isCaptain = false;
  _playingXIBtns[static_cast<std::size_t>(CurrentCap)]->_player->isCaptain = true;
  for (PlayerDataBtnUi* b : _playingXIBtns) b->UpdateUI();
  for (PlayerDataBtnUi* b : _subtituteXIBtns) b->UpdateUI();
  // The selection's make-captain control follows the captain just restored.
  if (_selectedBtn) Show(MakeCaptainBtn, _selectedBtn->IsPlaying && !_selectedBtn->_player->isCaptain);
}

void SquadSelectionManager::SaveName() {
  Team* team = Teams::instance ? Teams::instance->FindTeam(AppController::T1) : nullptr;
  PlayerStats* p = team ? team->SquadPlayer(_selectedPlayer) : nullptr;
  if (!p || !_selectedBtn || !_selectedBtn->_player || !_nameField) return;
  // An empty field keeps the old name. LoadName at the end puts the cleaned text back into the
  // field, so it shows what was really kept.
  p->_playerName = CleanName(_nameField->text(), p->_playerName);
  _selectedBtn->UpdateUI();
  Store().SetString(PrefsKeys::PlayersName(team->TeamID, _selectedBtn->_player->playerId), p->_playerName);
  LoadName();
}

void SquadSelectionManager::LoadName() {
  const Team* team = Teams::instance ? Teams::instance->FindTeam(AppController::T1) : nullptr;
  const PlayerStats* p = team ? team->SquadPlayer(_selectedPlayer) : nullptr;
  if (_nameField && p) _nameField->set_text(p->_playerName);
}

void SquadSelectionManager::OnSquadNextBtn() {
  Team* team = PlayerTeam();
  if (!team) return;
  // Row s hands its player to slot s, up to the shorter of the two lists. This is the step that
  // brings the swaps into the record.
  for (std::size_t s = 0; s < _playingXIBtns.size() && s < team->_players.size(); ++s) {
    team->_players[s] = _playingXIBtns[s]->_player;
    Store().SetInt(PrefsKeys::TeamXI(team->TeamID, static_cast<int>(s)), _playingXIBtns[s]->_player->playerId);
  }
  Store().SetInt(PrefsKeys::TeamCaptain(team->TeamID), CurrentCap);
}
