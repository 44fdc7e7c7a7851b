// The main menu's stacks of panels and titles, what its starts write, and its overlays at start.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/menus/main_menu_manager.h"
#include "menus_fixture.h"

namespace {

// A main menu with a plain object for each panel these tests open. Pointers not set here, such as
// the shop's, stand for panels the scene lacks.
class MainMenu : public MenusTest {
 protected:
  MainMenu() {
    menu = &world.CreateObject("menu").AddComponent<MainMenuManager>();
    menu->TitleText = &world.CreateObject("title").AddComponent<engine::Text>();
    // The back control begins active, so finding it hidden at the top level shows that the menu
    // hid it.
    menu->_backbtn = Panel("back", true);
    menu->_teamSelection = Panel("teams");
    menu->_squadSelection = Panel("squad");
    menu->_oversSelection = Panel("overs");
    menu->_stadiumSelection = Panel("stadium");
    menu->_trainingSelection = Panel("training");
    menu->_challengesSelection = Panel("challenges");
    menu->_AllTournament = Panel("tournament list");
    menu->_spinPanel = Panel("spin");
    menu->_askForTrainings = Panel("ask");
    menu->_rateUsDialogue = Panel("rate");
  }
  // One visit to the menu scene: a new menu starts.
  void StartMenu() {
    // Both overlays are switched off before the menu starts, so one found active afterwards was
    // opened by that start.
    menu->_askForTrainings->SetActive(false);
    menu->_rateUsDialogue->SetActive(false);
    world.FlushCreated();
    world.Step(kFrame);
  }
  std::string Title() const { return menu->TitleText->text(); }
  MainMenuManager* menu = nullptr;
};

TEST_F(MainMenu, EachModeWalksItsPanelsAndBackToTheTopLevel) {
  struct Case {
    // Holds a pointer to a member function, which std::function lets the loop call with the menu
    // as its argument.
    std::function<void(MainMenuManager&)> open;
    int mode;
    std::vector<std::string> titles;  // after the open and each confirm
  };
  // The mode decides where a confirm leads: after the squad, quick play goes to the overs, mode 2
  // to the stadium and mode 4 to the challenges. Trainings skip the squad.
  const Case cases[] = {
      {&MainMenuManager::OpenQuickPlay, 0, {"Select Team", "CHOOSE SQUAD", "SELECT OVERS", "CHOOSE STADIUM"}},
      {&MainMenuManager::OpenBeatYourBest, 2, {"Select Team", "CHOOSE SQUAD", "CHOOSE STADIUM"}},
      {&MainMenuManager::OpenChallenges, 4, {"Select Team", "CHOOSE SQUAD", "SELECT CHALLENGE"}},
      {&MainMenuManager::OpenTrainings, 3, {"Select Team", "CHOOSE TRAINING"}},
  };
  StartMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titles.back());
    c.open(*menu);
    EXPECT_EQ(AppController::mode, c.mode);
    // Step 0 was the open itself, so a row needs one confirm fewer than it has titles. Trainings,
    // with two titles, confirm just the teams.
    for (std::size_t step = 1; step < c.titles.size(); ++step) {
      if (step == 1) menu->OnSelectTeams();
      if (step == 2) menu->OnSelectSquad();
      if (step == 3) menu->OnSelectOvers();
    }
    EXPECT_EQ(Title(), c.titles.back());
    // Asserted because FrontPanel() is dereferenced below and is null when nothing is stacked. The
    // titles hold one more than the panels, since the top-level title stays beneath them: quick
    // play ends with 4 panels and 5 titles.
    ASSERT_EQ(menu->_recentPanels.size(), c.titles.size());
    EXPECT_EQ(menu->_titles.size(), c.titles.size() + 1);
    EXPECT_TRUE(menu->FrontPanel()->active_self());
    // Back walks the same way: each title in turn, then the top level with the back control hidden.
    for (std::size_t k = c.titles.size(); k-- > 1;) {
      // Taken before OnBack(), because afterwards FrontPanel() names the panel beneath.
      engine::SceneObject* closing = menu->FrontPanel();
      menu->OnBack();
      EXPECT_FALSE(closing->active_self());
      EXPECT_EQ(Title(), c.titles[k - 1]);
      EXPECT_TRUE(menu->_backbtn->active_self());
    }
    menu->OnBack();
    EXPECT_EQ(Title(), MainMenuManager::kTopTitle);
    EXPECT_FALSE(menu->_backbtn->active_self()) << "back from the first stacked panel is the top level";
    EXPECT_EQ(menu->FrontPanel(), nullptr);
  }
  // Read after the loop, so the challenge and training walks that follow mode 2 must leave both
  // values alone.
  EXPECT_EQ(AppController::overs, 5) << "\"BEAT YOUR BEST\" is five overs";
  EXPECT_DOUBLE_EQ(AppController::matchPrize, 100.0);
}

TEST_F(MainMenu, TheTournamentListShowsItsTitleWithoutTheStackedTrailingSpace) {
  StartMenu();
  menu->OpenAllTournamentScreen();
  EXPECT_EQ(Title(), "SelectTournament");
  // The newest title is at the front of the stack, ahead of the top-level one.
  EXPECT_EQ(menu->_titles.front(), "SelectTournament ");
  menu->OpenSpinPanel();
  EXPECT_EQ(Title(), "Spin Wheel");
  menu->OnBack();
  EXPECT_EQ(Title(), "SelectTournament ") << "coming back shows the stacked title, trailing space and all";
}

TEST_F(MainMenu, APanelTheSceneLacksOpensNothingAndLeavesTheStacksAsTheyWere) {
  StartMenu();
  menu->OpenShop();  // no shop panel in this menu
  // The title and the panel must be stacked together or not at all; a title without its panel
  // would put every later step back out of line.
  EXPECT_EQ(Title(), MainMenuManager::kTopTitle);
  EXPECT_TRUE(menu->_recentPanels.empty());
  EXPECT_EQ(menu->_titles.size(), 1u);
  EXPECT_FALSE(menu->_backbtn->active_self());
}

TEST_F(MainMenu, TheTrainingSuggestionShowsAtTheFirstThreeStartsOnlyAndNeverOnceATrainingStarted) {
  StartMenu();
  for (const bool train_at_second : {false, true}) {
    SCOPED_TRACE(train_at_second ? "a training started at the second start" : "never trained");
    // Deleting the key restarts the count. It clears the start made by StartMenu() above, and in
    // the second round the three starts the first one used up.
    store().DeleteKey(PrefsKeys::trainingPlayed);
    std::vector<bool> shown;
    for (int start = 0; start < 5; ++start) {
      // A new component is one more start. It borrows the fixture's overlay, hidden first so the
      // result belongs to this start.
      MainMenuManager& m = world.CreateObject("menu").AddComponent<MainMenuManager>();
      m._askForTrainings = menu->_askForTrainings;
      m._askForTrainings->SetActive(false);
      world.FlushCreated();
      world.Step(kFrame);
      shown.push_back(m._askForTrainings->active_self());
      EXPECT_EQ(m.tweens_playing(), !shown.back()) << "the menu's tweens wait while the suggestion is up";
      // Comes after the result is recorded, so the second start still counts as shown and the
      // third is the first without the suggestion.
      if (train_at_second && start == 1) m.StartBattingTraining();
      m.object().Destroy();
    }
    const std::vector<bool> expected =
        train_at_second ? std::vector<bool>{true, true, false, false, false} : std::vector<bool>{true, true, true, false, false};
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(MainMenu, TheRatingDialogOpensAfterAMatchOnlyWhileTheStoredRatingIsTwoOrLess) {
  struct Case {
    int stars;  // -1: never rated
    bool after_match;
    bool opens;
  };
  // The limit lies between 2 and 3, and a low rating without a match before it opens nothing.
  // Stored values outside 0 to 5 are brought to the nearer end: -7 still opens the dialog, while
  // 40 counts as 5 and does not.
  const Case cases[] = {{-1, true, true}, {0, true, true}, {2, true, true}, {3, true, false},
                        {5, true, false}, {0, false, false}, {-7, true, true}, {40, true, false}};
  StartMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + (c.after_match ? " after a match" : " at launch"));
    // The key is deleted, not just left alone, because the row before may have stored a rating.
    if (c.stars == -1) {
      store().DeleteKey(PrefsKeys::StarRating);
    } else {
      store().SetInt(PrefsKeys::StarRating, c.stars);
    }
    // Must be set before the new menu starts, since the dialog is decided during that start.
    AppController::showRateUs = c.after_match;
    MainMenuManager& m = world.CreateObject("menu").AddComponent<MainMenuManager>();
    m._rateUsDialogue = menu->_rateUsDialogue;
    m._rateUsDialogue->SetActive(false);
    world.FlushCreated();
    world.Step(kFrame);
    EXPECT_EQ(m._rateUsDialogue->active_self(), c.opens);
    m.object().Destroy();
  }
  EXPECT_TRUE(log.Contains("stored \"StarRating\" is 40, outside 0 to 5; read as 5"));
}

}  // namespace
