// The "WORLD CUP" from the store alone: which panel each stage shows, the draws, the play controls, the reset,
// and a tournament that goes on where it stood when a new menu (a new run) reads the same store.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/core/prefs_keys.h"
#include "game/core/team_data_loader.h"
#include "game/core/teams.h"
#include "game/menus/squads/tournament_team_selection.h"
#include "game/menus/tournament_fixtures.h"
#include "game/menus/tournament_manager.h"
#include "game/menus/tournament_match.h"
#include "game/menus/tournament_results.h"
#include "menus_fixture.h"

namespace {

constexpr int W = PrefsKeys::kResultWon;
constexpr int L = PrefsKeys::kResultLost;

// What a match's end stores for a tournament fixture: the next fixture and the result (the semifinal's
// loss also ends the tournament).
void EndFixture(int id, int result) {
  auto& s = engine::KeyValueStore::Instance();
  s.SetInt(PrefsKeys::TournamentResult_(id), result);
  s.SetInt(PrefsKeys::NextPlayId, id == 3 ? 5 : id == 5 ? 6 : id + 1);
  if (id == 3 && result == L) s.SetInt(PrefsKeys::semiPlayed, 1);
}

class Tournament : public MenusTest {
 protected:
  Tournament() {
    teams = &world.CreateObject("teams").AddComponent<Teams>();
    TeamDataLoader::LoadInto(*teams, std::string(VELMORA_SOURCE_ASSETS) + "/" + TeamDataLoader::kRelativePath);
    world.FlushCreated();
    Build();
  }
  // The tournament panel and its sub-panels as the menu has them; a second call is the next run's menu.
  void Build() {
    engine::SceneObject* panel = Panel("tournament");
    cup = &panel->AddComponent<TournamentManager>();
    const auto sub = [&](const char* name) {
      engine::SceneObject& o = world.CreateObject(name, panel);
      o.SetActive(false);
      return &o;
    };
    cup->_TeamSelection = sub("team choice");
    cup->_GroupsPanel = sub("groups");
    cup->_GroupMatches = sub("group fixtures");
    cup->_PlayoffMatches = sub("knock-outs");
    cup->_ResultsBox = sub("result");
    cup->_SquadSelection = Panel("squad");
    cup->_SquadNxtBtn = Panel("squad next", true);
    cup->_TournamnetSquadNxtBtn = Panel("tournament squad next");
    cup->_teamChoice = &cup->_TeamSelection->AddComponent<TournamentTeamSelection>();
    results = &cup->_ResultsBox->AddComponent<TournamentResults>();
    results->_win = &world.CreateObject("win", cup->_ResultsBox);
    results->_lose = &world.CreateObject("lose", cup->_ResultsBox);
    fixtures = {};
    for (int id = 0; id < 6; ++id) {
      engine::SceneObject& entry =
          world.CreateObject("fixture" + std::to_string(id), id < 3 ? cup->_GroupMatches : cup->_PlayoffMatches);
      TournamentMatch& m = entry.AddComponent<TournamentMatch>();
      m.id = id;
      m._btn = &entry.AddComponent<engine::Button>();
      m._win = &world.CreateObject("won", &entry);
      m._lose = &world.CreateObject("lost", &entry);
      m._playbtn = &world.CreateObject("play", &entry);
      fixtures[static_cast<std::size_t>(id)] = &m;
    }
    world.FlushCreated();
  }
  void Open() {
    cup->object().SetActive(false);
    cup->object().SetActive(true);
    world.FlushCreated();
  }
  // Team chosen (with the team choice showing `team`) and squad confirmed: the list of teams is up.
  void Enter(int team) {
    Open();
    cup->_teamChoice->_t1ID = team;
    cup->SelectTeam();
    cup->OnSquadSel();
  }
  std::string Shown() const {
    std::string s;
    const std::pair<const char*, engine::SceneObject*> panels[] = {
        {"team ", cup->_TeamSelection}, {"squad ", cup->_SquadSelection}, {"groups ", cup->_GroupsPanel},
        {"group-fixtures ", cup->_GroupMatches}, {"knock-outs ", cup->_PlayoffMatches}, {"result ", cup->_ResultsBox}};
    for (const auto& [name, o] : panels) {
      if (o->active_self()) s += name;
    }
    return s;
  }
  static int Get(std::string_view key, int fallback = -99) { return store().GetInt(key, fallback); }
  int Order(int i) const { return Get(PrefsKeys::GroupsId(i)); }
  TournamentMatch& Fixture(int id) { return *fixtures[static_cast<std::size_t>(id)]; }

  Teams* teams = nullptr;
  TournamentManager* cup = nullptr;
  TournamentResults* results = nullptr;
  std::array<TournamentMatch*, 6> fixtures{};
};

TEST_F(Tournament, ANewTournamentGoesFromTheTeamChoiceThroughTheSquadToTheDrawnListOfTeams) {
  Open();
  EXPECT_EQ(Shown(), "team ");
  // The draw runs at once with the team of a key never written read as 0.
  EXPECT_EQ(Order(0), 0);
  cup->_teamChoice->_t1ID = 4;
  cup->SelectTeam();
  EXPECT_EQ(Shown(), "squad ");
  EXPECT_FALSE(cup->_SquadNxtBtn->active_self());
  EXPECT_TRUE(cup->_TournamnetSquadNxtBtn->active_self());
  EXPECT_EQ(AppController::T1, 4);
  cup->OnSquadSel();
  EXPECT_EQ(Shown(), "groups ");
  // The draw is redone with the chosen team in front, every other team after it in registry order.
  const std::vector<int> order{4, 0, 1, 2, 3, 5, 6, 7, 8, 9};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Order(i), order[static_cast<std::size_t>(i)]) << "entry " << i;
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(Get(PrefsKeys::T1_(p)), 4);
    EXPECT_EQ(Get(PrefsKeys::T2_(p)), order[static_cast<std::size_t>(p + 1)]);
  }
  cup->OpenGroupMatches();
  EXPECT_EQ(Shown(), "group-fixtures ");
  EXPECT_TRUE(Fixture(0).canplay);
  EXPECT_TRUE(Fixture(0)._btn->interactable());
  EXPECT_FALSE(Fixture(1).canplay);
  EXPECT_FALSE(Fixture(1)._playbtn->active_self());
}

TEST_F(Tournament, TwoGroupWinsReachTheSemifinalAndOneEndsTheTournamentAfterTheGroups) {
  struct Case {
    std::array<int, 3> groups;
    std::string shown;
  };
  const Case cases[] = {
      {{W, L, L}, "result "}, {{L, L, L}, "result "}, {{W, W, L}, "knock-outs "}, {{L, W, W}, "knock-outs "},
      {{W, W, W}, "knock-outs "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.groups[0]) + std::to_string(c.groups[1]) + std::to_string(c.groups[2]));
    cup->RestartTournament();
    Enter(2);
    for (int id = 0; id < 3; ++id) EndFixture(id, c.groups[static_cast<std::size_t>(id)]);
    Open();
    EXPECT_EQ(Shown(), c.shown);
    if (c.shown == "result ") {
      EXPECT_TRUE(results->_lose->active_self());
      continue;
    }
    EXPECT_EQ(Get(PrefsKeys::semidecided), 1);
    EXPECT_EQ(Get(PrefsKeys::T1_(3)), Order(0));
    EXPECT_EQ(Get(PrefsKeys::T2_(3)), Order(5));
    EXPECT_EQ(Get(PrefsKeys::T1_(4)), Order(1));
    EXPECT_EQ(Get(PrefsKeys::T2_(4)), Order(4));
    EXPECT_TRUE(Fixture(3).canplay);
    EXPECT_FALSE(Fixture(4).canplay);
    EXPECT_FALSE(Fixture(5).canplay);
  }
}

TEST_F(Tournament, TheKnockOutsFromTheSemifinalToTheEnd) {
  struct Case {
    int semi;
    int final;  // -1: not played
    std::string shown;
    bool final_playable;
    bool won;
  };
  const Case cases[] = {
      {W, -1, "knock-outs ", true, false},
      {W, W, "knock-outs result ", false, true},
      // After the tournaments above drew their finals: the final's entry is the next fixture by number, but a
      // lost semifinal never makes it playable, and the earlier final's teams are not shown in it.
      {L, -1, "knock-outs result ", false, false},
      {W, L, "knock-outs result ", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("semifinal " + std::to_string(c.semi) + ", final " + std::to_string(c.final));
    cup->RestartTournament();
    Enter(7);
    for (int id = 0; id < 3; ++id) EndFixture(id, W);
    Open();  // the semifinal is drawn
    EndFixture(3, c.semi);
    if (c.final >= 0) {
      Open();  // the final is drawn
      EndFixture(5, c.final);
    }
    Build();  // a new run's menu: the panel's entries start afresh
    Open();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Get(PrefsKeys::semiPlayed, 0), c.semi == L ? 1 : 0);
    EXPECT_EQ(Fixture(5).canplay, c.final_playable);
    EXPECT_TRUE(Fixture(3)._btn->interactable() == false);
    EXPECT_EQ(Fixture(3)._win->active_self(), c.semi == W);
    EXPECT_EQ(Fixture(3)._lose->active_self(), c.semi == L);
    // The other semifinal keeps its two teams and is never decided or playable.
    EXPECT_EQ(Fixture(4).t1ID, Order(1));
    EXPECT_EQ(Fixture(4).t2ID, Order(4));
    EXPECT_FALSE(Fixture(4)._win->active_self() || Fixture(4)._lose->active_self() || Fixture(4).canplay);
    if (c.semi == L) {
      EXPECT_EQ(Fixture(5).t1ID, -1) << "no final is drawn after a semifinal loss";
    }
    if (c.semi == W) {
      EXPECT_EQ(Get(PrefsKeys::finalsdecided), 1);
      EXPECT_EQ(Get(PrefsKeys::T1_(5)), 7);
      EXPECT_EQ(Get(PrefsKeys::T2_(5)), Order(4)) << "the final's second side is always team order entry 4";
    }
    if (c.shown.find("result") != std::string::npos) {
      EXPECT_EQ(results->_win->active_self(), c.won);
      EXPECT_EQ(results->_lose->active_self(), !c.won);
    }
  }
}

TEST_F(Tournament, StartingAFixtureSetsTheMatchFromItsRow) {
  Enter(3);
  for (int id = 0; id < 3; ++id) EndFixture(id, W);
  Open();
  struct Case {
    int id;
    int t2;
    int prize;
    int stadium;
    int overs;
  };
  for (const Case c : {Case{0, 0, 1000, 1, 2}, Case{2, 2, 1000, 1, 2}, Case{3, 5, 2000, 0, 3}}) {
    SCOPED_TRACE(c.id);
    if (c.id == 3) {
      cup->PlaySemiFinal();
    } else {
      cup->PlayGroupMatch(c.id);
    }
    EXPECT_EQ(AppController::mode, 1);
    EXPECT_EQ(AppController::_tournamentmatchID, c.id);
    EXPECT_EQ(AppController::T1, 3);
    EXPECT_EQ(AppController::T2, c.t2);
    EXPECT_EQ(AppController::matchPrize, c.prize);
    EXPECT_EQ(AppController::stadium, c.stadium);
    EXPECT_EQ(AppController::overs, c.overs) << "the fixture's overs, whatever a quick match left";
    AppController::overs = 1;
    EXPECT_GE(AppController::pitch, 0);
    EXPECT_LE(AppController::pitch, 2);
  }
  // A damaged store's team beyond the registry is read as the nearest one it holds, never indexed.
  store().SetInt(PrefsKeys::T2_(5), 42);
  store().SetInt(PrefsKeys::T1_(5), 3);
  cup->PlayGrandFinal();
  EXPECT_EQ(AppController::T2, 9);
  EXPECT_EQ(AppController::stadium, 2);
  EXPECT_EQ(AppController::pitch, 1);
  EXPECT_EQ(AppController::matchPrize, 10000);
  EXPECT_EQ(AppController::overs, 5);
}

TEST_F(Tournament, TheResetLeavesTheSquadFlagAndTheFixturesAndTheNextTournamentStartsAfresh) {
  Enter(6);
  for (int id = 0; id < 3; ++id) EndFixture(id, W);
  Open();
  EndFixture(3, L);
  cup->RestartTournament();
  EXPECT_FALSE(cup->object().active_self());
  EXPECT_EQ(Get(PrefsKeys::TournamentTeam), -1);
  EXPECT_EQ(Get(PrefsKeys::NextPlayId), 0);
  EXPECT_EQ(Get(PrefsKeys::semidecided), -1);
  EXPECT_EQ(Get(PrefsKeys::finalsdecided), -1);
  EXPECT_EQ(Get(PrefsKeys::semiPlayed), 0);
  for (int id = 0; id < 6; ++id) EXPECT_EQ(Get(PrefsKeys::TournamentResult_(id)), -1);
  EXPECT_EQ(Get(PrefsKeys::squadSaved), 1);
  EXPECT_EQ(Get(PrefsKeys::T2_(3)), Order(5)) << "the fixtures stay until they are drawn again";
  // The reset's -1 leads the next draw; choosing a team puts it in front again.
  Open();
  EXPECT_EQ(Shown(), "team ");
  EXPECT_EQ(Order(0), -1);
  cup->_teamChoice->_t1ID = 1;
  cup->SelectTeam();
  cup->OnSquadSel();
  EXPECT_EQ(Order(0), 1);
  // Back at the semifinal stage, the semifinal is playable again, not the old result.
  for (int id = 0; id < 3; ++id) EndFixture(id, W);
  Build();
  Open();
  EXPECT_EQ(Shown(), "knock-outs ");
  EXPECT_TRUE(Fixture(3).canplay);
}

TEST_F(Tournament, ATeamChosenButSquadNeverConfirmedAsksForTheSquadUntilOneWasEverConfirmed) {
  Open();
  cup->_teamChoice->_t1ID = 5;
  cup->SelectTeam();
  Build();  // quit on the squad panel
  Open();
  EXPECT_EQ(Shown(), "squad ");
  cup->OnSquadSel();
  cup->ResetTournament();
  Open();
  cup->_teamChoice->_t1ID = 8;
  cup->SelectTeam();
  Build();
  Open();
  EXPECT_EQ(Shown(), "groups ") << "\"squadSaved\" is never cleared";
}

}  // namespace
