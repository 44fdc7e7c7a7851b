/*
 * Checks how a figure takes on the looks of the player record it points to. Each test gets a model
 * from the fixture, sets _playerStats and then has it dressed, by a direct call to ApplyPhyisque,
 * by a world step or by the new-ball event. Expected textures and colours are read from the loaded
 * registry or from the record itself, so the tests follow the team data. Where a record must
 * differ from the loaded one, a copy is altered and the registry's own stays as it was.
 */
#include "game/squads/character_stats.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/delivery/bowling_ui_manager.h"
#include "squads_fixture.h"

namespace {

class CharacterStatsTest : public SquadsTest {
 protected:
  // A copy of a shipped player with or without the two overlays.
  static PlayerRef With(const PlayerStats& base, bool mask, bool number) {
    // The copy keeps TeamID, so the model still finds the base player's team kit while the
    // overlays differ.
    auto p = std::make_shared<PlayerStats>(base);
    p->_faceMaskTexture = mask ? engine::MakeTexture("mask/" + base._playerName, "face_mask", {}, 1) : nullptr;
    p->_playerNumberTexture = number ? engine::MakeTexture("number/" + base._playerName, "number", {}, 7) : nullptr;
    return p;
  }
};

TEST_F(CharacterStatsTest, DressesFaceSkinAndTeamKitAndShowsNameAndRole) {
  CharacterStats& model = Model("model");
  model._playerName = &world.CreateObject("name").AddComponent<engine::Text>();
  model._playerType = &world.CreateObject("role").AddComponent<engine::Image>();
  const Team& t = team(3);
  auto player = With(*t._players[0], true, true);
  player->_skinType = SkinType::Brown;
  model._playerStats = player;
  model.ApplyPhyisque();

  // Skin colour is a tint on the material, separate from its texture: SkinType::Brown has to
  // select entry 3 of the body colours.
  const engine::Color skin = teams->_bodycolor[3];
  EXPECT_EQ(model.mFace.materials[0].texture, player->_faceTexture);
  EXPECT_EQ(model.mFace.materials[1].texture, player->_faceMaskTexture);
  EXPECT_EQ(model.mShirts.materials[1].texture, player->_playerNumberTexture);
  for (ModelPart* part : {&model.mFace, &model.mBody, &model.mHands, &model.mGloves1}) {
    EXPECT_EQ(part->materials[0].color, skin);
  }
  // The face is left out because its first material carries the player's own face texture.
  // mGloves1 counts as skin here, while mGloves below wears the team kit.
  for (ModelPart* part : {&model.mBody, &model.mHands, &model.mGloves1}) {
    EXPECT_EQ(part->materials[0].texture, player->_bodyTexture);
  }
  for (ModelPart* part : {&model.mShirts, &model.mPants, &model.mShoes}) {
    EXPECT_EQ(part->materials[0].texture, t.teamUniform);
  }
  for (ModelPart* part : {&model.mPads, &model.mHelmet, &model.mGloves, &model.mGlasses}) {
    EXPECT_EQ(part->materials[0].texture, t.teamKit);
  }
  EXPECT_EQ(model.dressed_team(), 3);
  EXPECT_EQ(model._playerName->text(), player->_playerName);
  EXPECT_EQ(model._playerType->sprite(), teams->RoleIcon(player->_playerRole));
}

TEST_F(CharacterStatsTest, APlayerWithoutMaskOrNumberNeverShowsThePreviousOnesAndTheSlotComesBack) {
  CharacterStats& model = Model("model");
  const PlayerStats& base = *team(0)._players[1];
  struct Step {
    bool mask, number;
  };
  // One model runs through all the steps, so each starts from the slots the last one left. Face
  // and shirt go from 2 and 2 materials to 1 and 1, then 2 and 1, then 1 and 2.
  for (const Step& s : {Step{true, true}, Step{false, false}, Step{true, false}, Step{false, true}}) {
    SCOPED_TRACE(std::to_string(s.mask) + std::to_string(s.number));
    auto player = With(base, s.mask, s.number);
    model._playerStats = player;
    model.ApplyPhyisque();
    // These two are fatal checks because the lines below index materials[1], which must not be
    // read when the slot is gone.
    ASSERT_EQ(model.mFace.materials.size(), s.mask ? 2u : 1u);
    ASSERT_EQ(model.mShirts.materials.size(), s.number ? 2u : 1u);
    if (s.mask) {
      EXPECT_EQ(model.mFace.materials[1].texture, player->_faceMaskTexture);
    }
    if (s.number) {
      EXPECT_EQ(model.mShirts.materials[1].texture, player->_playerNumberTexture);
    }
  }
}

TEST_F(CharacterStatsTest, ANewBallRedressesAModelWhoseRecordChangedWhileItIsActive) {
  CharacterStats& model = Model("batsman");
  model._playerStats = team(0)._players[0];
  world.Step(kFrame);  // dressed at start
  EXPECT_EQ(model.dressed_team(), 0);

  // If the two players or teams shared a texture, the checks after the event would pass without
  // any redressing.
  ASSERT_NE(team(4)._players[5]->_faceTexture, team(0)._players[0]->_faceTexture);
  ASSERT_NE(team(4).teamUniform, team(0).teamUniform);
  model._playerStats = team(4)._players[5];  // the card sends in the next batsman
  BowlingUiManager::OnNewBall.Raise();
  EXPECT_EQ(model.dressed_team(), 4);
  EXPECT_EQ(model.mFace.materials[0].texture, team(4)._players[5]->_faceTexture);
  EXPECT_EQ(model.mShirts.materials[0].texture, team(4).teamUniform);

  model.object().SetActive(false);
  model._playerStats = team(1)._players[0];
  BowlingUiManager::OnNewBall.Raise();
  EXPECT_EQ(model.dressed_team(), 4) << "a hidden model does not listen";
}

TEST_F(CharacterStatsTest, AStaleTeamIdKeepsTheKitAndSaysSoOnce) {
  CharacterStats& model = Model("model");
  model._playerStats = team(2)._players[0];
  model.ApplyPhyisque();
  auto stale = std::make_shared<PlayerStats>(*team(2)._players[1]);
  stale->TeamID = 42;
  model._playerStats = stale;
  model.ApplyPhyisque();
  // The same stale record is dressed twice, so a report made on each call would give a count of 2
  // below.
  model.ApplyPhyisque();
  EXPECT_EQ(model.mShirts.materials[0].texture, team(2).teamUniform);
  EXPECT_EQ(model.mFace.materials[0].texture, stale->_faceTexture) << "the player's own looks still apply";
  int lines = 0;
  for (const auto& line : log.lines()) lines += line.find("team 42") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

}  // namespace
