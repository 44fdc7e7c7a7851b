// The shipped menu's 3D stage and its moving elements: the stage shows, with that panel's figures and its own
// light, exactly while a panel with figures is the one in view (the two team choices, the tournament's result
// with the knock-outs drawn clear under it), the ground with its own light behind the main menu and its dialogs
// (no 3D under an opaque panel), and the figures wear the teams shown; the menu's tweens wait while
// the training suggestion holds them, stay put when paused and go on from there when played again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/camera_brain.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/core/prefs_keys.h"
#include "game/core/teams.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/menu_stage.h"
#include "game/menus/squads/team_selection_manager.h"
#include "game/menus/squads/tournament_team_selection.h"
#include "game/menus/tournament_manager.h"
#include "game/menus/tournament_results.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/squads/character_stats.h"
#include "tests/game/match/store_fixture.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_game_data.h"

namespace {

// A null pointer counts as not shown, and an object that is active itself still counts as hidden
// while a parent is inactive.
bool Shown(const engine::SceneObject* o) { return o && o->active_in_hierarchy(); }

// Searches depth first and tests the object itself before its children, so the first match in tree
// order wins. Gives null when nothing below carries the name. Inactive objects are found too,
// since nothing here looks at their state.
engine::SceneObject* NamedBelow(engine::SceneObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (engine::Transform* child : o.transform().children()) {
    if (engine::SceneObject* found = NamedBelow(child->object(), name)) return found;
  }
  return nullptr;
}

// Shared by every suite in these tests. The pointers stay null until Load has run, and they point
// into the scene that world holds, so each test calls Load before it uses them.
class MenuScene : public FreshInstall {
 protected:
  // The menu as a player meets it after `starts` earlier starts (the training suggestion shows at the first
  // three).
  void Load(int starts) {
    // The stored keys have to be in place before the scene loads, since the menu comes up by what
    // it finds there. With starts at 3 the suggestion stays away; with 0 it shows and holds the
    // tweens.
    engine::KeyValueStore::Instance().SetInt(PrefsKeys::trainingPlayed, starts);
    // Today's gift claimed already, so no calendar greets the menu.
    engine::KeyValueStore::Instance().SetInt(PrefsKeys::lastReward, 0);
    engine::KeyValueStore::Instance().SetString(PrefsKeys::lastRewardTime, engine::Clock::NowText());
    RegisterGameScenes(world, ShippedGameData());
    world.LoadSceneNow(SceneNumber::Menu);
    world.Step(kFrame);
    menu = Find<MainMenuManager>();
    stage = Find<MenuStage>();
    // The two lookups below go through menu, so it has to be there first.
    ASSERT_TRUE(menu && stage);
    cup = menu->_tournament->GetComponent<TournamentManager>();
    teams = menu->_teamSelection->GetComponent<TeamSelectionManager>();
  }
  template <typename T>
  T* Find() {
    // Takes the first match in the order of the scene's roots. The true argument lets the search
    // reach inactive objects, which matters because most panels are closed when Load looks for
    // things.
    for (engine::SceneObject* root : world.current_scene().roots()) {
      if (T* t = root->GetComponentInChildren<T>(true)) return t;
    }
    return nullptr;
  }
  engine::SceneObject* Named(const std::string& name) {
    for (engine::SceneObject* root : world.current_scene().roots()) {
      if (engine::SceneObject* found = NamedBelow(*root, name)) return found;
    }
    return nullptr;
  }
  // Rounds to the nearest whole number of frames. A quotient that comes out as 47.9999 gives 48
  // frames, where the bare cast would cut it to 47.
  void Run(float seconds) { world.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  // Declared ahead of world, so it is built first and destroyed last, and the capture spans
  // everything the world does, its teardown included.
  engine::Log::Capture log;
  engine::World world;
  MainMenuManager* menu = nullptr;
  MenuStage* stage = nullptr;
  TournamentManager* cup = nullptr;
  TeamSelectionManager* teams = nullptr;
};

using MenuStageTest = MenuScene;

TEST_F(MenuStageTest, TheStageShowsWhileATeamChoiceIsInViewAndTheGroundBehindTheMainMenu) {
  // What a match left the world, so that the stage's and the ground's own light show where they came from and
  // where they went.
  engine::RenderSettings& settings = world.GetSystem<engine::RenderSystem>().settings;
  // A marker value, set before Load so that it is already there when the stage and the ground
  // first apply their own light.
  settings.fog_start = 160.0f;
  Load(3);
  engine::SceneObject* back = Named("menuBack");
  ASSERT_TRUE(back && stage->ground);
  engine::CameraBrain* brain = stage->view->GetComponentInChildren<engine::CameraBrain>(true);
  engine::CameraBrain* ground_brain = stage->ground->GetComponentInChildren<engine::CameraBrain>(true);
  ASSERT_TRUE(brain && ground_brain);
  engine::SceneObject* quick_play = menu->_teamSelection;
  engine::SceneObject* tournament = cup->_TeamSelection;
  const std::vector<engine::SceneObject*> quick_play_figures = {&teams->_captain1->object(),
                                                                &teams->_captain2->object()};
  engine::SceneObject* captain = &cup->_teamChoice->_captain->object();

  // One row of a single continuous walk through the menu: each act starts from the panels the row
  // before left open, so rows cannot be reordered or dropped on their own. A null in_view means
  // that no panel with figures is in view.
  struct Step {
    const char* what;
    std::function<void()> act;
    engine::SceneObject* in_view;
    bool ground;  // the stadium behind the main menu
  };
  const Step steps[] = {
      {"the top level", [] {}, nullptr, true},
      {"the settings open over the top level, the ground still behind", [&] { menu->OpenSettings(); }, nullptr,
       true},
      {"the settings close", [&] { menu->_settingsBox->SetActive(false); }, nullptr, true},
      {"quick play opens the team choice", [&] { menu->OpenQuickPlay(); }, quick_play, false},
      {"the settings open over it and leave it in view", [&] { menu->OpenSettings(); }, quick_play, false},
      {"the settings close", [&] { menu->_settingsBox->SetActive(false); }, quick_play, false},
      {"the squad covers it", [&] { menu->OnSelectTeams(); }, nullptr, false},
      {"back from the squad", [&] { menu->OnBack(); }, quick_play, false},
      {"back to the top level", [&] { menu->OnBack(); }, nullptr, true},
      {"the tournament opens at its team choice", [&] { menu->OpenTournament(); }, tournament, false},
      {"choosing its team opens the squad", [&] { cup->SelectTeam(); }, nullptr, false},
      {"back from the tournament", [&] { menu->OnBack(); }, nullptr, true},
  };
  // If either look used 160 as well, the fog checks below could not tell that light from the
  // world's own.
  ASSERT_NE(stage->look.fog_start, 160.0f);
  ASSERT_NE(stage->ground_look.fog_start, 160.0f);
  for (const Step& s : steps) {
    s.act();
    // Right away, in the frame the panels changed, and still after that frame.
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(std::string(s.what) + (frame ? ", a frame later" : ""));
      // Stops the test on a mismatch, because the checks after it all assume that the stage agrees
      // with the table on which panel is in view.
      ASSERT_EQ(stage->in_view() ? stage->in_view()->panel : nullptr, s.in_view);
      EXPECT_EQ(Shown(stage->view), s.in_view != nullptr);
      EXPECT_EQ(Shown(&brain->object()), s.in_view != nullptr);
      EXPECT_EQ(Shown(&ground_brain->object()), s.ground) << "no 3D view is drawn under an opaque panel";
      EXPECT_EQ(Shown(back), s.in_view == nullptr) << "the main menu's panel would hide the stage";
      // With the squad open, in_view is null and ground is false, so 160 is expected: the stage
      // has to put back what it found. At the top level the ground's value is expected, and at a
      // team choice the stage's.
      EXPECT_EQ(settings.fog_start, s.in_view  ? stage->look.fog_start
                                    : s.ground ? stage->ground_look.fog_start
                                               : 160.0f)
          << "the stage and the ground light only themselves";
      // The two team choices share one stage, so the captains of quick play must be hidden while
      // the tournament's captain is up, and the other way round.
      for (engine::SceneObject* f : quick_play_figures) EXPECT_EQ(Shown(f), s.in_view == quick_play);
      EXPECT_EQ(Shown(captain), s.in_view == tournament);
      // The first pass checks before this step, the second after it.
      world.Step(kFrame);
    }
  }
}

TEST_F(MenuStageTest, TheFiguresWearTheTeamsEachSideShowsAsThePlayerStepsThroughThem) {
  Load(3);
  menu->OpenQuickPlay();
  world.Step(kFrame);
  // Both halves must hold: the kit the figure is dressed in, and the player it stands for, which
  // is the first in that team's list.
  const auto wears = [](const CharacterStats* figure, int team) {
    return figure->dressed_team() == team && figure->_playerStats == Teams::instance->FindTeam(team)->_players[0];
  };
  struct Browse {
    const char* button;
    int side;
  };
  // Mixes sides and directions, so that a press on one side is also followed by a look at the side
  // it should leave alone.
  const Browse browses[] = {{"NextT1Btn", 1}, {"NextT1Btn", 1},     {"PreviousT2Btn", 2},
                            {"NextT2Btn", 2}, {"PreviousT1Btn", 1}, {"NextT2Btn", 2}};
  EXPECT_TRUE(wears(teams->_captain1, teams->_t1ID) && wears(teams->_captain2, teams->_t2ID)) << "at the start";
  for (const Browse& b : browses) {
    const int before = b.side == 1 ? teams->_t1ID : teams->_t2ID;
    ASSERT_TRUE(Named(b.button)->GetComponent<engine::Button>()->Click()) << b.button;
    SCOPED_TRACE(b.button);
    // Only asks that the team changed, not which one came next, so the order of the teams is free
    // to change.
    EXPECT_NE(b.side == 1 ? teams->_t1ID : teams->_t2ID, before);
    EXPECT_TRUE(wears(teams->_captain1, teams->_t1ID)) << "side 1 shows team " << teams->_t1ID;
    EXPECT_TRUE(wears(teams->_captain2, teams->_t2ID)) << "side 2 shows team " << teams->_t2ID;
  }

  // Back at the top level first, as a player would be before opening the tournament.
  menu->OnBack();
  menu->OpenTournament();
  world.Step(kFrame);
  TournamentTeamSelection* choice = cup->_teamChoice;
  for (int k = 0; k < 2; ++k) {
    Named("NextTournamentTeamBtn")->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(wears(choice->_captain, choice->_t1ID)) << "the tournament shows team " << choice->_t1ID;
  }
}

// A tournament as an earlier session could have left it in the store. The group matches have ids 0
// to 2, and the first group_wins of them count as won.
struct StoredTournament {
  const char* what;
  int next_play_id;
  int group_wins;
  bool knock_outs_under;  // the result shows over the knock-out fixtures
};

class TournamentResultStage : public MenuScene, public ::testing::WithParamInterface<StoredTournament> {};

TEST_P(TournamentResultStage, ShowsTheCaptainWithTheKnockOutsUnderItSeenThroughUntilItCloses) {
  const StoredTournament& t = GetParam();
  engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  constexpr int kTeam = 3;
  store.SetInt(PrefsKeys::TournamentTeam, kTeam);
  store.SetInt(PrefsKeys::squadSaved, 1);
  store.SetInt(PrefsKeys::NextPlayId, t.next_play_id);
  // For group_wins of 1 the results stored are 1, 0, 0; for 3 they are 1, 1, 1.
  for (int id = 0; id < 3; ++id) store.SetInt(PrefsKeys::TournamentResult_(id), id < t.group_wins ? 1 : 0);
  // Only the second case, with a next id of 5, gets here: its semifinal, id 3, is stored as
  // decided, played and lost.
  if (t.next_play_id > 3) {
    store.SetInt(PrefsKeys::semidecided, 1);
    store.SetInt(PrefsKeys::TournamentResult_(3), 0);
    store.SetInt(PrefsKeys::semiPlayed, 1);
  }
  Load(3);
  engine::SceneObject* knock_outs = cup->_PlayoffMatches;
  const auto* see_through = knock_outs->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(see_through);

  menu->OpenTournament();
  world.Step(kFrame);
  ASSERT_EQ(stage->in_view() ? stage->in_view()->panel : nullptr, cup->_ResultsBox);
  EXPECT_FALSE(Shown(Named("menuBack")));
  const CharacterStats* captain = cup->_ResultsBox->GetComponent<TournamentResults>()->_captain;
  EXPECT_TRUE(Shown(&captain->object()));
  EXPECT_EQ(captain->dressed_team(), kTeam);
  // Being active and being visible are separate here: the fixtures keep their open or closed state
  // while the group's alpha alone hides them.
  EXPECT_EQ(Shown(knock_outs), t.knock_outs_under) << "the fixtures stay open as the tournament left them";
  EXPECT_EQ(see_through->alpha(), 0.0f);
  EXPECT_FALSE(see_through->interactable()) << "nothing out of sight can be pressed";

  // No frame is run after this, so the stage and the fixtures have to be put back within the call
  // itself.
  menu->OnBack();
  EXPECT_EQ(stage->in_view(), nullptr);
  EXPECT_FALSE(Shown(&captain->object()));
  EXPECT_EQ(see_through->alpha(), 1.0f);
  EXPECT_TRUE(see_through->interactable());
}

INSTANTIATE_TEST_SUITE_P(States, TournamentResultStage,
                         ::testing::Values(StoredTournament{"OutInTheGroups", 3, 1, false},
                                           StoredTournament{"SemifinalLost", 5, 3, true}),
                         [](const ::testing::TestParamInfo<StoredTournament>& info) {
                           // The names become part of the test names, so they must be unique and
                           // hold no spaces or punctuation.
                           return std::string(info.param.what);
                         });

// The moving elements' poses, in the order of the menu's tweens.
std::vector<glm::vec3> Poses(engine::World& world) {
  // Each element found adds two entries, its scale and then its angles. AtRest relies on that
  // pairing.
  std::vector<glm::vec3> poses;
  for (const char* id : {"QuickPlayBtn", "SpinBtn", "DailyRewardsBtn", "coinIcon"}) {
    for (engine::SceneObject* root : world.current_scene().roots()) {
      if (engine::SceneObject* o = NamedBelow(*root, id)) {
        poses.push_back(o->transform().local_scale());
        poses.push_back(o->transform().local_euler_angles());
      }
    }
  }
  return poses;
}

bool AtRest(const std::vector<glm::vec3>& poses) {
  for (std::size_t i = 0; i < poses.size(); i += 2) {
    // At rest means a scale of one and no rotation, within small tolerances. The even entries are
    // scales and the odd ones angles.
    if (glm::length(poses[i] - glm::vec3(1.0f)) > 1e-4f || glm::length(poses[i + 1]) > 1e-3f) return false;
  }
  return true;
}

using MenuTweensTest = MenuScene;

TEST_F(MenuTweensTest, PausedTweensStayPutAndPlayingAgainGoesOnFromWhereTheyStopped) {
  Load(3);
  // With an empty list the loops below would pass without checking anything.
  ASSERT_FALSE(menu->menuTweens.empty());
  Run(0.8f);
  for (const engine::TweenHandle& t : menu->menuTweens) EXPECT_TRUE(t.playing());
  const std::vector<glm::vec3> moving = Poses(world);
  EXPECT_FALSE(AtRest(moving)) << "the menu's elements move while it is up";

  menu->PauseTweenAnim();
  std::vector<float> elapsed;
  // Read right after the pause, before further frames run, so that any later drift shows against
  // it.
  for (const engine::TweenHandle& t : menu->menuTweens) elapsed.push_back(t.elapsed());
  const std::vector<glm::vec3> paused = Poses(world);
  Run(1.0f);
  // Compared exactly: a paused tween must not write even a slightly different pose.
  EXPECT_EQ(Poses(world), paused);
  for (std::size_t i = 0; i < elapsed.size(); ++i) {
    EXPECT_FALSE(menu->menuTweens[i].playing()) << i;
    EXPECT_FLOAT_EQ(menu->menuTweens[i].elapsed(), elapsed[i]) << i;
  }

  menu->PlayTweenAnim();
  world.Step(kFrame);
  for (std::size_t i = 0; i < elapsed.size(); ++i) {
    // One frame on from the pause, not back at the start nor a second on.
    EXPECT_NEAR(menu->menuTweens[i].elapsed(), elapsed[i] + kFrame, 1e-4f) << i;
  }
  Run(0.3f);
  EXPECT_NE(Poses(world), paused);
}

TEST_F(MenuTweensTest, TheTrainingSuggestionKeepsEveryElementAtRestUntilItIsClosed) {
  Load(0);
  Run(1.0f);
  EXPECT_TRUE(AtRest(Poses(world)));
  // The handles exist already while the suggestion is up; they are held, not yet to be created.
  for (const engine::TweenHandle& t : menu->menuTweens) EXPECT_FALSE(t.playing());
  menu->PlayTweenAnim();  // nothing plays while the suggestion is up, whoever asks
  Run(0.5f);
  EXPECT_TRUE(AtRest(Poses(world)));
  engine::SceneObject* later = Named("AskTrainingNoBtn");
  ASSERT_TRUE(Shown(later));
  // The test does not call PlayTweenAnim after this, so closing the suggestion has to be what sets
  // the tweens going.
  later->GetComponent<engine::Button>()->Click();
  Run(0.5f);
  for (const engine::TweenHandle& t : menu->menuTweens) EXPECT_TRUE(t.playing());
  EXPECT_FALSE(AtRest(Poses(world)));
}

}  // namespace
