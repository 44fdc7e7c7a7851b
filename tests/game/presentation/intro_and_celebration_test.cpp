// The staged shows around a match: the intro line-ups and cameras, the end-of-match celebration, staggered
// activation and the crowd dancers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/teams.h"
#include "game/match/match_manager.h"
#include "game/presentation/flash_panel.h"
#include "game/presentation/intro_cams.h"
#include "game/presentation/load_intro_players.h"
#include "game/presentation/public_celb.h"
#include "game/presentation/sequence_activator.h"
#include "game/presentation/win_team_show.h"
#include "game/squads/character_stats.h"
#include "game/squads/show_player.h"
#include "game/squads/show_team.h"
#include "tests/support/presentation_fixture.h"

namespace {

using engine::SceneObject;

// Three teams whose players are named "<team> <slot>".
class ShowsTest : public PresentationTest {
 protected:
  // Each name joins team id and slot, so "2/1" is slot 1 of team 2 and one string comparison
  // proves both the side and the player a figure wears.
  ShowsTest() {
    auto& registry = world.CreateObject("teams").AddComponent<Teams>();
    for (int id = 0; id < 3; ++id) {
      Team team;
      team.TeamID = id;
      team._teamFullName = "Team " + std::to_string(id);
      for (int slot = 0; slot < Team::kElevenSize; ++slot) {
        auto player = std::make_shared<PlayerStats>();
        player->TeamID = id;
        player->playerId = slot;
        player->_playerName = std::to_string(id) + "/" + std::to_string(slot);
        team._players[static_cast<std::size_t>(slot)] = player;
      }
      registry._teams.push_back(team);
    }
    world.FlushCreated();
  }

  SceneObject& Object(const std::string& name, SceneObject* parent = nullptr, bool active = true) {
    SceneObject& o = world.CreateObject(name, parent);
    o.SetActive(active);
    return o;
  }
  ShowPlayer& Figure(const std::string& name, SceneObject* parent, int slot) {
    SceneObject& o = Object(name, parent);
    auto& figure = o.AddComponent<ShowPlayer>();
    figure._captain = &o.AddComponent<CharacterStats>();
    figure._playerID = slot;
    return figure;
  }
  static std::string Wearing(const ShowPlayer& figure) {
    return figure._captain->_playerStats ? figure._captain->_playerStats->_playerName : "nobody";
  }
};

// ---- the intro line-ups ----

class IntroTest : public ShowsTest {
 protected:
  // The teams are 2 and 1, not 0, so a line-up that merely kept a zero id would not pass. The
  // group is built switched off, which lets every reference be wired before the caller activates
  // it and starts its components.
  void Build(bool bat_first) {
    AppController::T1 = 2;
    AppController::T2 = 1;
    mm.batFirst = bat_first;
    intros = &Object("Intros", nullptr, false);
    show = &intros->AddComponent<LoadIntroPlayers>();
    show->matchManager = &mm;
    show->IntroCams = &Object("IntroCams", intros);
    show->BlinkPanel = &Object("blink", intros, false);
    show->BowlShow = &Object("bowl show", intros, false);
    show->BatsManShow = &Object("batsman show", intros, false);
    for (int slot : {0, 1})
      show->IntroBatsman.push_back(&Figure("batsman " + std::to_string(slot), show->BatsManShow, slot));
    line_up = &show->BowlShow->AddComponent<ShowTeam>();
    show->BowlingTeam = line_up;
    for (int slot : {0, 1, 2})
      line_up->_players.push_back(&Figure("bowler " + std::to_string(slot), show->BowlShow, slot));
    world.FlushCreated();
  }

  MatchManager mm;  // only its flags are read and written; it is not part of the scene
  SceneObject* intros = nullptr;
  LoadIntroPlayers* show = nullptr;
  ShowTeam* line_up = nullptr;
};

TEST_F(IntroTest, TheBattingSideIsTheOneThatBatsFirst) {
  struct Case {
    bool bat_first;
    int batting, bowling;
  };
  // T1 is team 2 and T2 is team 1, so batting first puts 2 in to bat against 1, and the other case
  // swaps them.
  for (const Case& k : {Case{true, 2, 1}, Case{false, 1, 2}}) {
    SCOPED_TRACE(k.bat_first);
    Build(k.bat_first);
    intros->SetActive(true);  // the intro sequence shows the group once the batting order is settled
    EXPECT_EQ(Wearing(*show->IntroBatsman[1]), std::to_string(k.batting) + "/1");
    EXPECT_EQ(line_up->_t.TeamID, k.bowling);
    show->TeamIntroShow();
    // The batsmen are already dressed when the group comes on, but the bowlers only once BowlShow
    // appears, about half a second into the show; one second is enough to be past that.
    RunTo(world.time().time + 1.0);
    EXPECT_EQ(Wearing(*line_up->_players[2]), std::to_string(k.bowling) + "/2") << "filled when shown";
    intros->Destroy();
    // The step lets the destroyed group go before the next case builds another with the same
    // object names.
    world.Step(kFrame);
  }
}

TEST_F(IntroTest, TeamShowRunsBowlersThenBatsmenWithAFlashOverEachCutAndEndsAfter19Seconds) {
  Build(true);
  intros->SetActive(true);
  const double t0 = world.time().time;
  show->TeamIntroShow();
  EXPECT_FALSE(show->IntroCams->active_self());

  struct Moment {
    double t;
    bool blink, bowl, bat, over;
  };
  // The flash comes on about half a second ahead of each cut and covers it: on at 0 for the
  // bowlers at 0.5, on again at 7.5 for the batsmen at 8. It lasts about two seconds, so it is off
  // by 2.1 and 9.6. The batsmen stay on after the end, which shows only in the manager's flag.
  for (const Moment& m : {Moment{0.1, true, false, false, false}, Moment{0.6, true, true, false, false},
                          Moment{2.1, false, true, false, false}, Moment{7.4, false, true, false, false},
                          Moment{7.6, true, true, false, false}, Moment{8.1, true, false, true, false},
                          Moment{9.6, false, false, true, false}, Moment{18.9, false, false, true, false},
                          Moment{19.1, false, false, true, true}}) {
    RunTo(t0 + m.t);
    SCOPED_TRACE(m.t);
    EXPECT_EQ(show->BlinkPanel->active_self(), m.blink);
    EXPECT_EQ(show->BowlShow->active_self(), m.bowl);
    EXPECT_EQ(show->BatsManShow->active_self(), m.bat);
    EXPECT_EQ(mm.skippedTeamIntroShow, m.over);
  }
}

TEST_F(ShowsTest, AFlashIsWhiteAtTheCutAndFadesBeforeItClosesAndEachShowingStartsOver) {
  SceneObject& panel = Object("flash", nullptr, false);
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  panel.AddComponent<FlashPanel>();  // up in 0.5 s, down in 1.5 s
  world.FlushCreated();
  for (int showing = 0; showing < 2; ++showing) {
    panel.SetActive(true);
    const double t0 = world.time().time;
    // Halfway up the rise, 0.25 of 0.5 s gives 0.5. The fall starts at 0.5 s, so 1.25 s is 0.75 of
    // its 1.5 s and gives 0.5 again, reaching 0 at 2 s.
    for (const auto& [t, alpha] : {std::pair{0.25, 0.5f}, {0.5, 1.0f}, {1.25, 0.5f}, {2.0, 0.0f}}) {
      RunTo(t0 + t);
      EXPECT_NEAR(group.alpha(), alpha, 0.03f) << "showing " << showing << " at " << t << " s";
    }
    panel.SetActive(false);
    // Half a second switched off separates the showings; the second takes a new t0, so an alpha or
    // timer carried over from the first would miss its expected values.
    RunTo(t0 + 2.5);
  }
}

// ---- the intro cameras ----

TEST_F(ShowsTest, IntroCamerasHandTheViewOnByRisingPriorityAndStopWhenSwitchedOff) {
  auto* brain = &Object("main camera").AddComponent<engine::CameraBrain>();
  SceneObject& rig = Object("IntroCams", nullptr, false);
  auto& cams = rig.AddComponent<introCams>();
  auto cam = [&](const char* name) {
    SceneObject& o = Object(name, &rig, false);
    // All three cameras start at priority 1, so the 20, 23 and 24 expected below must come from
    // the running sequence.
    return &o.AddComponent<engine::VirtualCamera>(1);
  };
  cams._cams = cam("general");
  cams._t1cam = cam("team 1");
  cams._t2cam = cam("team 2");
  cams._t1Ref = &Object("team 1 line-up", nullptr, false);
  cams._t2Ref = &Object("team 2 line-up", nullptr, false);
  rig.SetActive(true);

  struct Moment {
    double t;
    engine::VirtualCamera* shown;
    int priority;
    bool t1, t2;
  };
  // The times go to RunTo without an offset, so the rig has to come on at the very start of world
  // time. The samples bracket the first handover at 18 s, and team 1's line-up stays on after team
  // 2's joins it.
  for (const Moment& m : {Moment{0.1, cams._cams, 20, false, false}, Moment{17.9, cams._cams, 20, false, false},
                          Moment{18.1, cams._t1cam, 23, true, false}, Moment{33.1, cams._t2cam, 24, true, true},
                          Moment{48.5, cams._t2cam, 24, true, true}}) {
    RunTo(m.t);
    SCOPED_TRACE(m.t);
    EXPECT_EQ(brain->active_camera(), m.shown);
    EXPECT_EQ(m.shown->priority(), m.priority);
    EXPECT_EQ(cams._t1Ref->active_self(), m.t1);
    EXPECT_EQ(cams._t2Ref->active_self(), m.t2);
  }

  // Switched off before the end and on again: the moves start over from the general view.
  rig.SetActive(false);
  EXPECT_FALSE(cams._t2cam->live());
  // Switching off the rig leaves its children's own flags alone. The team cameras are put back by
  // hand, as otherwise their higher priorities could keep the view from the general camera at the
  // restart.
  cams._t1cam->object().SetActive(false);
  cams._t2cam->object().SetActive(false);
  rig.SetActive(true);
  const double t0 = world.time().time;
  RunTo(t0 + 0.1);
  EXPECT_EQ(brain->active_camera(), cams._cams);
  RunTo(t0 + 18.1);
  EXPECT_EQ(brain->active_camera(), cams._t1cam);
}

// ---- the end-of-match celebration ----

TEST_F(ShowsTest, CelebrationStagesThenTheFixedCameraAndOnlyThenTheEndBoxAndAReactivationStartsOver) {
  SceneObject& holder = Object("celebration", nullptr, false);
  auto& celebration = holder.AddComponent<WinTeamShow>();
  celebration.Stage1 = &Object("stage 1", nullptr, false);
  // Stage 2 starts switched on, so the first sample at 0.1 s proves that the celebration hides it
  // rather than finding it hidden.
  celebration.Stage2 = &Object("stage 2", nullptr, true);
  celebration.WinFixCam = &Object("fixed camera", nullptr, false);
  WinTeamShow::ShowEndBox = true;  // left over from an earlier match
  holder.SetActive(true);
  EXPECT_FALSE(WinTeamShow::ShowEndBox);

  struct Moment {
    double t;
    bool stage1, stage2, cam, box;
  };
  const auto check = [&](double t0) {
    // Samples sit 0.1 s either side of the changes at 8 s, when stage 2 replaces stage 1, and at
    // 18 s, when the fixed camera and the end box arrive together while stage 2 stays on.
    for (const Moment& m : {Moment{0.1, true, false, false, false}, Moment{7.9, true, false, false, false},
                            Moment{8.1, false, true, false, false}, Moment{17.9, false, true, false, false},
                            Moment{18.1, false, true, true, true}}) {
      RunTo(t0 + m.t);
      SCOPED_TRACE(m.t);
      EXPECT_EQ(celebration.Stage1->active_self(), m.stage1);
      EXPECT_EQ(celebration.Stage2->active_self(), m.stage2);
      EXPECT_EQ(celebration.WinFixCam->active_self(), m.cam);
      EXPECT_EQ(WinTeamShow::ShowEndBox, m.box);
    }
  };
  check(0.0);

  holder.SetActive(false);
  // The first run leaves this camera on, and the second expects it off from 0.1 s, so the test
  // resets it. Stage 2 is left on for the restart to hide.
  celebration.WinFixCam->SetActive(false);
  holder.SetActive(true);
  EXPECT_FALSE(WinTeamShow::ShowEndBox);
  check(world.time().time);
}

// ---- staggered activation ----

TEST_F(ShowsTest, StaggeredActivationRunsOnRealTimeAndAnEntryWithoutAClipIsSilent) {
  auto& backend = world.GetSystem<engine::AudioSystem>().SetBackend(std::make_unique<engine::SilentAudioBackend>());
  SceneObject& holder = Object("fireworks", nullptr, false);
  holder.AddComponent<engine::AudioSource>();
  auto& activator = holder.AddComponent<SequenceActivator>();
  std::vector<SceneObject*> g;
  for (int i = 0; i < 3; ++i) g.push_back(&Object("burst " + std::to_string(i)));  // shown before it starts
  // Each delay counts from the entry before it, so 0.5, 0.5 and 1.0 put the bursts at 0.5, 1.0 and
  // 2.0 s.
  activator._sequence = {
      {g[0], 0.5f, engine::MakeClip("horn", 1.0)}, {g[1], 0.5f, nullptr}, {g[2], 1.0f, engine::MakeClip("cheer", 1.0)}};
  world.set_time_scale(0.0f);  // the celebration plays over a halted game
  holder.SetActive(true);
  // The test never assigns _ac, so the activator must have picked up the AudioSource on its own
  // object when it came on.
  EXPECT_NE(activator._ac, nullptr);

  struct Moment {
    double t;
    int shown;
  };
  for (const Moment& m :
       {Moment{0.0, 0}, Moment{0.45, 0}, Moment{0.55, 1}, Moment{1.05, 2}, Moment{1.95, 2}, Moment{2.05, 3}}) {
    // With the time scale at zero, game time stands still, so the wait has to be measured in real
    // time.
    RunToReal(m.t);
    SCOPED_TRACE(m.t);
    // The bursts appear in list order, so a count is enough: shown = 2 means 0 and 1 are on and 2
    // is still off. At 0.0 all three must already have been hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g[static_cast<std::size_t>(i)]->active_self(), i < m.shown) << i;
  }
  // Three entries but two starts, in sequence order: the middle one has a null clip and still
  // shows its burst.
  EXPECT_EQ(backend.Clips(engine::SilentAudioBackend::Kind::Started), (std::vector<std::string>{"horn", "cheer"}));
  for (const auto& r : backend.records()) {
    if (r.kind == engine::SilentAudioBackend::Kind::Started) {
      EXPECT_TRUE(r.one_shot) << r.clip;
    }
  }
}

// ---- crowd dancers ----

TEST_F(ShowsTest, DancersOfTheCurrentStadiumOnlyAndNoneForAStadiumWithoutDancers) {
  SceneObject& holder = Object("crowd celebration", nullptr, false);
  auto& crowd = holder.AddComponent<PublicCelb>();
  for (int i = 0; i < 3; ++i) crowd.DancingPeople.push_back(&Object("dancers " + std::to_string(i), nullptr, false));

  // The stadium number is used as an index into DancingPeople, so 1 picks the second group and
  // leaves its neighbours off.
  AppController::stadium = 1;
  holder.SetActive(true);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(crowd.DancingPeople[static_cast<std::size_t>(i)]->active_self(), i == 1);

  holder.SetActive(false);
  // Switching off the holder is not relied on to hide the group it showed; left on, it would fail
  // the check that no group is active.
  crowd.DancingPeople[1]->SetActive(false);
  // The three groups have indices 0 to 2, so 3 is the first number past the end: nothing is shown
  // and a log message names the stadium.
  AppController::stadium = 3;
  holder.SetActive(true);
  for (SceneObject* group : crowd.DancingPeople) EXPECT_FALSE(group->active_self());
  EXPECT_TRUE(log.Contains("no crowd dancers for stadium 3"));
}

}  // namespace
