/*
 * When a fixture entry comes on, it compares its id with the stored next fixture to settle whether
 * it can be played and which badge it shows, then fills in both sides from the store. It only
 * reads the store; its own fields are a copy for display.
 */
#include "game/menus/tournament_match.h"

#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/core/teams.h"
#include "game/menus/tournament_fixtures.h"
#include "game/menus/tournament_keys.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// A negative id, or one the registry does not know, leaves the name and flag as they were.
void ShowTeam(int team_id, engine::Text* name, engine::Image* flag) {
  if (team_id < 0) return;
  const Team* team = Teams::instance ? Teams::instance->FindTeam(team_id) : nullptr;
  if (!team) return;
  if (name) name->SetText(team->_teamFullName);
  if (flag) flag->set_sprite(team->_flag);
}

bool SemifinalWon() {
  return TournamentKeys::Result(TournamentFixtures::kSemiFinal) == PrefsKeys::kResultWon;
}

}  // namespace

void TournamentMatch::OnActivate() {
  const int next = TournamentKeys::NextPlay();
  // A lost semifinal also moves the next fixture on to the final's number; only a won one reaches the final.
  if (next == id && (id != TournamentFixtures::kFinal || SemifinalWon())) canplay = true;
  // With the next fixture at 3, entries 0 to 3 set their badges from the stored result, while
  // entry 4 leaves both badges untouched.
  if (next >= id) {
    const int result = TournamentKeys::Result(id);
    Show(_win, result == PrefsKeys::kResultWon);
    Show(_lose, result == PrefsKeys::kResultLost);
  }
  // This comes last because it passes canplay, settled above, on to the button and the play
  // control.
  UpdateMatch();
}

void TournamentMatch::UpdateMatch() {
  const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  t1ID = store.GetInt(PrefsKeys::T1_(id), PrefsKeys::Fallback::FixtureTeamWhenDisplayed);
  t2ID = store.GetInt(PrefsKeys::T2_(id), PrefsKeys::Fallback::FixtureTeamWhenDisplayed);
  // The final's sides stay stored from an earlier tournament until this one draws them.
  if (id == TournamentFixtures::kFinal &&
      store.GetInt(PrefsKeys::finalsdecided, PrefsKeys::Fallback::finalsdecided) < 0) {
    t1ID = t2ID = PrefsKeys::Fallback::FixtureTeamWhenDisplayed;
  }
  ShowTeam(t1ID, t1NameText, flag1);
  ShowTeam(t2ID, t2NameText, flag2);
  if (_btn) _btn->set_interactable(canplay);
  Show(_playbtn, canplay);
}
