// The squad screen of the shipped menu: the eleven and the substitutes of the player's team, swaps, the
// captain, renaming, what is stored, and the match played with the result.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/core/teams.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/squads/player_data_btn_ui.h"
#include "game/menus/squads/squad_selection_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scoring/batting_scorecard.h"
#include "tests/game/match/store_fixture.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_game_data.h"

namespace {

// Loads the shipped menu scene and works its squad screen through the same row and screen methods
// the buttons stand for, then compares the rows with the store and, in the last test, with the
// match's batting card. The constructor registers the scenes, loads the menu and keeps pointers to
// its manager and squad screen. Open has to come before a test uses the rows, because it sets the
// player's team and shows the screen. A swap then takes three calls in order: select a playing
// row, ask for a change, and confirm on a substitute's row.
class SquadScreen : public FreshInstall {
 protected:
  SquadScreen() {
    RegisterGameScenes(world, ShippedGameData());
    world.LoadSceneNow(SceneNumber::Menu);
    menu = Find<MainMenuManager>();
    screen = menu->_squadSelection->GetComponent<SquadSelectionManager>();
  }
  template <typename T>
  T* Find() {
    // Takes the roots in order and returns the first T in or below one of them, or null when none
    // has it.
    for (engine::SceneObject* root : world.current_scene().roots()) {
      if (T* t = root->GetComponentInChildren<T>(true)) return t;
    }
    return nullptr;
  }
  // Opens the screen for team `team` as the menu does, and lets the rows settle.
  void Open(int team) {
    // Switching off first makes the switch on below a real change even if the screen was open. T1
    // is set in between, so the screen already finds the new team when it shows.
    menu->_squadSelection->SetActive(false);
    world.Step(kFrame);
    AppController::T1 = team;
    menu->_squadSelection->SetActive(true);
    world.Step(kFrame);
  }
  // Looks the team up by T1 on every call, so the result follows whatever team was opened last.
  Team& PlayerTeam() { return *Teams::instance->FindTeam(AppController::T1); }
  PlayerDataBtnUi* Row(playerRole role, bool playing) {
    for (PlayerDataBtnUi* b : playing ? screen->_playingXIBtns : screen->_subtituteXIBtns) {
      // Gives the first row with the role; a team may have several, or none, in which case callers
      // get null and must check for it.
      if (b->_player->_playerRole == role) return b;
    }
    return nullptr;
  }

  engine::Log::Capture log;
  engine::World world;
  MainMenuManager* menu = nullptr;
  SquadSelectionManager* screen = nullptr;
};

TEST_F(SquadScreen, TheFirstOpeningStoresTheNamesAndTheAuthoredCaptain) {
  Open(0);
  const Team& team = PlayerTeam();
  ASSERT_EQ(screen->_playingXIBtns.size(), 11u);
  // Everyone outside the eleven is a substitute: a squad of 15 would give 4 rows.
  EXPECT_EQ(screen->_subtituteXIBtns.size(), team._squad.size() - 11);
  // Names are stored under the player's id and not under the row, so a name stays with its player
  // through a swap.
  for (const PlayerRef& p : team._squad) EXPECT_EQ(store().GetString(PrefsKeys::PlayersName(0, p->playerId)), p->_playerName);
  EXPECT_TRUE(store().HasKey(PrefsKeys::firstTimeName(0)));
  // No slot is -1, so a captain that was never stored fails here.
  EXPECT_EQ(store().GetInt(PrefsKeys::TeamCaptain(0), -1), team.CaptainSlot());
  for (PlayerDataBtnUi* b : screen->_playingXIBtns) EXPECT_EQ(b->CaptainImg->active_self(), b->_player->isCaptain);
}

TEST_F(SquadScreen, TheWicketKeeperIsNeverSwappedOutButASubstituteKeeperCanComeIn) {
  Open(0);
  PlayerDataBtnUi* keeper = Row(playerRole::WicketKeeper, true);
  ASSERT_NE(keeper, nullptr);
  keeper->OnSelect();
  EXPECT_FALSE(keeper->ChangeBtn->active_self()) << "the keeper's row offers no change";
  // A change reaching the keeper's slot anyway (a stale slot) leaves him in.
  screen->PlayerToChange = keeper->indexId;
  // Keeps the player from before the attempt, since the row itself is what Replace could change.
  const PlayerRef before = keeper->_player;
  screen->Replace(*screen->_subtituteXIBtns.front());
  EXPECT_EQ(keeper->_player, before);

  PlayerDataBtnUi* batsman = Row(playerRole::Batsman, true);
  PlayerDataBtnUi* sub_keeper = Row(playerRole::WicketKeeper, false);
  // Whether there is a second keeper depends on the shipped squad data; the checks on the playing
  // keeper have already run by this point.
  if (!sub_keeper) GTEST_SKIP() << "team 0 has no substitute keeper";
  batsman->OnSelect();
  EXPECT_TRUE(batsman->ChangeBtn->active_self());
  batsman->ChangeBtnFun();
  EXPECT_TRUE(sub_keeper->ReplaceBtn->active_self());
  // Read before the swap, after which the substitute's row may hold someone else.
  const PlayerRef incoming = sub_keeper->_player;
  sub_keeper->ReplaceBtnFun();
  EXPECT_EQ(batsman->_player, incoming);
}

TEST_F(SquadScreen, NamesAsTypedEmptyOrTooLongNeverLeaveABlankRow) {
  struct Case {
    std::string typed;
    std::string shown;  // empty: the name before
  };
  const Case cases[] = {{"Ada Quill", "Ada Quill"},
                        {"   ", ""},
                        {"", ""},
                        {"  Bo  ", "Bo"},
                        {std::string(40, 'x'), std::string(SquadSelectionManager::kMaxNameLength, 'x')}};
  Open(0);
  PlayerDataBtnUi* row = screen->_playingXIBtns[3];
  for (const Case& c : cases) {
    SCOPED_TRACE("typed '" + c.typed + "'");
    row->OnSelect();
    // The cases build on each other: the two blank inputs must leave "Ada Quill" from the first
    // case, and the spaces around "Bo" are cut off. So the name to fall back on is read afresh
    // each time.
    const std::string before = row->_player->_playerName;
    screen->_nameField->set_text(c.typed);
    screen->SaveName();
    const std::string expected = c.shown.empty() ? before : c.shown;
    EXPECT_EQ(row->_playerName->text(), expected);
    EXPECT_EQ(store().GetString(PrefsKeys::PlayersName(0, row->_player->playerId)), expected);
    // The field is corrected too: after blank input it shows the kept name, and after 40 letters
    // the shortened one.
    EXPECT_EQ(screen->_nameField->text(), expected);
  }
}

TEST_F(SquadScreen, BadStoredSquadValuesAreReadAsTheNearestSoundOnes) {
  // The two firstTime flags mark the team as opened before. Without them this would be a first
  // opening, which stores the authored names and captain itself.
  store().SetInt(PrefsKeys::firstTimeCaptain(0), 1);
  store().SetInt(PrefsKeys::TeamCaptain(0), 42);
  store().SetInt(PrefsKeys::firstTimeName(0), 1);
  // Runs before Open, so T1 must already be 0 for this player to belong to the team whose keys are
  // written.
  store().SetString(PrefsKeys::PlayersName(0, PlayerTeam()._players[2]->playerId), "");
  const std::string authored = PlayerTeam()._players[2]->_playerName;
  Open(0);
  EXPECT_TRUE(screen->_playingXIBtns[10]->_player->isCaptain) << "a captain slot past the eleven is the last slot";
  EXPECT_TRUE(log.Contains("stored \"TeamCaptain0\" is 42, outside 0 to 10; read as 10"));
  EXPECT_EQ(screen->_playingXIBtns[2]->_playerName->text(), authored) << "an empty stored name keeps the player's own";
  EXPECT_TRUE(log.Contains("PlayersName0"));
}

TEST_F(SquadScreen, TheMatchIsPlayedWithTheConfirmedElevenNamesAndCaptain) {
  Open(0);
  PlayerDataBtnUi* renamed = screen->_playingXIBtns[1];
  renamed->OnSelect();
  screen->_nameField->set_text("Ada Quill");
  screen->SaveName();
  // Acts on the row still selected from the renaming, so the new name and the captaincy fall on
  // the same player, in slot 1.
  screen->MakeCaptainSeletdPlayer();
  PlayerDataBtnUi* out = Row(playerRole::Bowler, true);
  ASSERT_NE(out, nullptr);
  // Slot and incoming player are both noted before the swap, as the store and the batting card are
  // checked against them later.
  const int slot = out->indexId;
  out->OnSelect();
  out->ChangeBtnFun();
  const PlayerRef incoming = screen->_subtituteXIBtns.front()->_player;
  screen->_subtituteXIBtns.front()->ReplaceBtnFun();
  screen->OnSquadNextBtn();
  // The eleven is stored as a player id for each slot, whereas the captain below is stored as a
  // slot number.
  EXPECT_EQ(store().GetInt(PrefsKeys::TeamXI(0, slot), -1), incoming->playerId);
  EXPECT_EQ(store().GetInt(PrefsKeys::TeamCaptain(0), -1), 1);

  AppController::T2 = 1;
  // From here on only the new scene's roots are used; menu and screen were found in the menu
  // scene.
  world.LoadSceneNow(SceneNumber::Match);
  world.Step(kFrame);
  // Without a card the loops would check nothing and still pass, so the flag makes a missing card
  // a failure.
  bool seen = false;
  for (engine::SceneObject* root : world.current_scene().roots()) {
    for (BattingScorecard* card : root->GetComponentsInChildren<BattingScorecard>(true)) {
      // As the match does once the batting order is known.
      card->ApplyTeam(0);
      seen = true;
      EXPECT_EQ(card->_playerNames[1]->text(), "Ada Quill (C)");
      EXPECT_EQ(card->_playerNames[static_cast<std::size_t>(slot)]->text(), incoming->_playerName);
    }
  }
  EXPECT_TRUE(seen) << "the match has no batting card";
}

}  // namespace
