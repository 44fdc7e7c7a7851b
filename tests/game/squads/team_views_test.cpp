// The team views: a posed figure, a row of figures for one eleven, and the squad sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/squads/show_player.h"
#include "game/squads/show_squad.h"
#include "game/squads/show_team.h"
#include "squads_fixture.h"

namespace {

using engine::Image;
using engine::Text;

// Adds fully labelled figures to the shared fixture, and an icon lookup that gives the tests their
// expected values.
class TeamViewsTest : public SquadsTest {
 protected:
  template <typename T>
  T* Element(const std::string& name) {
    return &world.CreateObject(name).AddComponent<T>();
  }
  // A figure with every label it can have.
  ShowPlayer& Figure(const std::string& name, engine::SceneObject* parent = nullptr) {
    // Model, ShowPlayer and animator share one object, so hiding it hides the figure. The labels
    // are separate objects outside the figure's parent, tied to it by pointers alone.
    CharacterStats& model = Model(name, parent);
    auto& f = model.object().AddComponent<ShowPlayer>();
    f._captain = &model;
    f._anim = &model.object().AddComponent<engine::Animator>();
    f._flag = Element<Image>("flag");
    f._teamNameText = Element<Text>("team name");
    f._playerName = Element<Text>("player name");
    f._playerType = Element<Image>("role");
    f.CptainImg = Element<Image>("captain picture");
    return f;
  }
  // Spells out the role-to-icon choice by hand instead of asking RoleIcon, so the views are held
  // against the registry's icons directly. Roles other than the three named get the all-rounder
  // icon.
  const engine::SpriteRef& Icon(playerRole role) const {
    switch (role) {
      case playerRole::Bowler: return teams->_ballIcon;
      case playerRole::Batsman: return teams->_batIcon;
      case playerRole::WicketKeeper: return teams->_wicketIcon;
      default: return teams->_allrounderIcon;
    }
  }
};

TEST_F(TeamViewsTest, AFigurePosedAsBatsmanOrBowlerWearsItsOutfitAndShowsPlayerAndTeam) {
  struct Case {
    ShowPlayer::playerType type;
    bool bat, gloves, gloves1, pads, helmet;
  };
  ShowPlayer& f = Figure("figure");
  world.FlushCreated();
  f._captain->mGloves1.SetShown(false);
  for (const Case& k : {Case{ShowPlayer::playerType::batsman, true, false, false, false, false},
                        Case{ShowPlayer::playerType::bowler, false, false, true, false, false}}) {
    SCOPED_TRACE(static_cast<int>(k.type));
    // Starts each pose from the wrong outfit, so parts must be switched both ways. The batsman has
    // to lose gloves, pads and helmet; the bowler has to lose the bat as well and get mGloves1
    // back.
    for (ModelPart* part : Parts(*f._captain)) part->SetShown(part != &f._captain->mGloves1);
    f._t1ID = 5;
    f._playerID = 4;
    f._type = k.type;
    f._animationID = 3;
    // Team, slot, pose type and animation are plain fields that take effect in this call, so they
    // are set first.
    f.UpdateCaptain();

    const CharacterStats& m = *f._captain;
    EXPECT_EQ(m.mBat.shown(), k.bat);
    EXPECT_EQ(m.mGloves.shown(), k.gloves);
    EXPECT_EQ(m.mGloves1.shown(), k.gloves1);
    EXPECT_EQ(m.mPads.shown(), k.pads);
    EXPECT_EQ(m.mHelmet.shown(), k.helmet);
    EXPECT_EQ(f._anim->GetInteger("id"), 3);

    const Team& t = team(5);
    const PlayerRef& p = t._players[4];
    // Compares the shared pointers, so the figure must hold the registry's own record and not an
    // equal copy.
    EXPECT_EQ(m._playerStats, p);
    EXPECT_EQ(m.dressed_team(), 5);
    EXPECT_EQ(f._flag->sprite(), t._flag);
    EXPECT_EQ(f._teamNameText->text(), t._teamFullName);
    EXPECT_EQ(f._playerName->text(), p->_playerName);
    EXPECT_EQ(f.CptainImg->sprite(), t.CaptainImg);
    EXPECT_EQ(f._playerType->sprite(), Icon(p->_playerRole));
  }
}

TEST_F(TeamViewsTest, ShowingAFigureSetsItsPoseAndBadIdsLeaveItAsItWas) {
  ShowPlayer& f = Figure("figure");
  // Hidden first, so that the activation below is what sends the pose to the animator;
  // UpdateCaptain has not been called yet.
  f.object().SetActive(false);
  world.FlushCreated();
  f._animationID = 2;
  f.object().SetActive(true);
  EXPECT_EQ(f._anim->GetInteger("id"), 2);

  // A valid player goes in first, so the bad ids have something to leave in place.
  f._t1ID = 1;
  f._playerID = 0;
  f.UpdateCaptain();
  // Goes past both ends of each range: teams 99 and -1, then slots 11 and -1 of a valid team. Slot
  // 11 is one past the last of the eleven.
  for (auto [team_id, slot] : {std::pair{99, 0}, std::pair{-1, 0}, std::pair{2, 11}, std::pair{2, -1}}) {
    f._t1ID = team_id;
    f._playerID = slot;
    f.UpdateCaptain();
    EXPECT_EQ(f._captain->_playerStats, team(1)._players[0]) << team_id << "/" << slot;
    EXPECT_EQ(f._playerName->text(), team(1)._players[0]->_playerName);
  }
  EXPECT_TRUE(log.Contains("team 99 is not in the team registry"));
  EXPECT_TRUE(log.Contains("has no player in slot 11"));
}

TEST_F(TeamViewsTest, ATeamRowFillsEveryFigureWithItsSlotWhenShown) {
  engine::SceneObject& row = world.CreateObject("line-up");
  // Hidden while it is put together, so it is not filled before its labels, figures and team are
  // set.
  row.SetActive(false);
  auto& show = row.AddComponent<ShowTeam>();
  show._teamNameText = Element<Text>("row name");
  show._flag = Element<Image>("row flag");
  for (int i = 0; i < Team::kElevenSize; ++i) show._players.push_back(&Figure("fig " + std::to_string(i), &row));
  show._players[4] = nullptr;  // a gap in the row is skipped
  world.FlushCreated();

  // Set while the row is still hidden, because showing the row is what copies the team into the
  // labels and figures.
  show._t = team(7);
  row.SetActive(true);
  EXPECT_EQ(show._teamNameText->text(), team(7)._teamFullName);
  EXPECT_EQ(show._flag->sprite(), team(7)._flag);
  for (int i = 0; i < Team::kElevenSize; ++i) {
    // The gap must not shift the others: figure 5 still has to show slot 5, not slot 4.
    if (i == 4) continue;
    const ShowPlayer& f = *show._players[static_cast<std::size_t>(i)];
    EXPECT_EQ(f._t1ID, 7);
    EXPECT_EQ(f._captain->_playerStats, team(7)._players[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(f._playerName->text(), team(7)._players[static_cast<std::size_t>(i)]->_playerName);
  }

  row.SetActive(false);
  show._t = team(2);
  row.SetActive(true);
  // A row filled just once would still show team 7 here. The last slot is checked, so the refill
  // has to run to the end.
  EXPECT_EQ(show._players[10]->_playerName->text(), team(2)._players[10]->_playerName) << "refilled each time";
}

TEST_F(TeamViewsTest, SquadSheetNumbersTheElevenAndMarksOnlyTheCaptain) {
  auto& sheet = world.CreateObject("squad sheet").AddComponent<ShowSquad>();
  sheet._teamNameText = Element<Text>("sheet name");
  sheet._flag = Element<Image>("sheet flag");
  for (int i = 0; i < Team::kElevenSize; ++i) {
    sheet._srText.push_back(Element<Text>("sr"));
    sheet._playerNames.push_back(Element<Text>("name"));
    // The missing icon sits at row 9 so that row 10 shows whether filling goes on after it.
    sheet._playerRole.push_back(i == 9 ? nullptr : Element<Image>("role"));  // a row without an icon
  }
  world.FlushCreated();

  // The squad screen makes slot 6 captain instead of the authored one.
  Team& t = teams->_teams[6];
  // Changes the registry's own records, which stays within this test because each test builds a
  // new fixture. Clearing every flag first leaves slot 6 as the sole captain, and it happens
  // before ApplyTeam so that the sheet sees it.
  for (const PlayerRef& p : t._players) p->isCaptain = false;
  t._players[6]->isCaptain = true;

  sheet.ApplyTeam(6);
  EXPECT_EQ(sheet._t.TeamID, 6);
  EXPECT_EQ(sheet._teamNameText->text(), t._teamFullName);
  EXPECT_EQ(sheet._flag->sprite(), t._flag);
  for (int i = 0; i < Team::kElevenSize; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const PlayerStats& p = *t._players[s];
    // Slots count from 0 and the sheet from 1, so slot 0 reads 1 and slot 10 reads 11. Slot 6
    // alone has " (C)" after the name.
    EXPECT_EQ(sheet._srText[s]->text(), std::to_string(i + 1));
    EXPECT_EQ(sheet._playerNames[s]->text(), p._playerName + (i == 6 ? " (C)" : ""));
    if (i != 9) {
      EXPECT_EQ(sheet._playerRole[s]->sprite(), Icon(p._playerRole)) << i;
    }
  }

  sheet.ApplyTeam(10);  // no such team: the same plain stand-in the cards and the match controller use
  EXPECT_EQ(sheet._t.TeamID, 10);
  // A default-built Team supplies the expected name, while _t keeps the id that was asked for.
  EXPECT_EQ(sheet._teamNameText->text(), Team()._teamFullName);
  EXPECT_TRUE(log.Contains("team 10 is not in the team registry"));
}

}  // namespace
