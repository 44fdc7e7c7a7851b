// The delivery controls of the match screen do what they stand for, pressed as a player presses them once
// play is under way: the bowling side's side buttons, swing slider, field presets and Bowl; the batting side's
// shot types and steps.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/batting/runner_ui_manager.h"
#include "game/delivery/ball.h"
#include "game/fielding/field.h"
#include "game/fielding/fielder.h"
#include "game/fielding/fielding_manager.h"
#include "game/scoring/bowling_score_card.h"
#include "scene_fixture.h"

namespace {

class PlayControls : public SceneTest {
 protected:
  // The player bowls the first over: past the intro, the card and the choice of bowler, to the controls.
  BowlingUiManager& ToTheBowlingControls() {
    AppController::mode = GameMode::QuickPlay;
    LoadMatch();
    MatchManager& m = match();
    m.ChooseBowling();
    EXPECT_TRUE(PlayIntro());
    EXPECT_TRUE(Press(ButtonNamed("CloseBtn", m._battingScoreCard1->_panel)));
    BowlingScoreCard& card = *m._bowlingScoreCard1;
    for (int j = 0; j < static_cast<int>(card._bowlers.size()) && card.showing; ++j) {
      if (!card.MayBowlNext(j)) continue;
      engine::Image* line = card._bgLines[static_cast<std::size_t>(card._bowlers[static_cast<std::size_t>(j)])];
      Press(line->object().GetComponent<engine::Button>());
    }
    BowlingUiManager& controls = *Find<BowlingUiManager>();
    EXPECT_TRUE(RunUntil([&] { return Shown(controls._BowlBtn); }, 10.0f)) << "the Bowl button never came up";
    return controls;
  }
};

TEST_F(PlayControls, TheBowlingControlsSetTheDeliveryAndBowlIt) {
  BowlingUiManager& controls = ToTheBowlingControls();
  Bowler& bowler = *controls._bowler;

  // Over the wicket to start with: only the button that offers the other side shows.
  EXPECT_TRUE(Shown(controls._RTWtoggleBtn));
  EXPECT_FALSE(Shown(controls._OTWtoggleBtn));
  ASSERT_TRUE(Press(controls._RTWtoggleBtn));
  EXPECT_EQ(controls._bowlingside, BowlingUiManager::RTW);
  EXPECT_EQ(bowler.transform().position(), controls._RTW->transform().position());

  controls._swingSS->SetValue(1.6f);  // as a drag along the slider
  EXPECT_FLOAT_EQ(controls.swingvalue, 1.6f);

  FieldingManager& field = *Find<FieldingManager>();
  const int first = field.i;
  ASSERT_TRUE(Press(ButtonNamed("NextFieldBtn", controls._fieldingBtns)));
  ASSERT_EQ(field.i, first + 1);
  const Field& next = *field._fieldingPresets[static_cast<std::size_t>(field.i)];
  EXPECT_EQ(field._fieldingNameText->text(), next.PresetName);
  EXPECT_EQ(field._fielders[0]->transform().position(), next.fieldingPos[0]->transform().position());
  ASSERT_TRUE(Press(ButtonNamed("PrevFieldBtn", controls._fieldingBtns)));
  EXPECT_EQ(field.i, first);

  // Bowl: the meter stops where it was, the bowler runs in and lets the ball go at his release frame.
  ASSERT_TRUE(Press(controls._BowlBtn));
  const float reading = controls._speedBar->fill_amount();
  EXPECT_EQ(BowlingUiManager::NoBall, reading > BowlingUiManager::kNoBallReading);
  EXPECT_TRUE(bowler.busy);
  EXPECT_FALSE(Shown(controls._BowlBtn));
  ASSERT_TRUE(RunUntil([] { return Ball::Current() != nullptr; }, 4.0f)) << "no ball was bowled";
  EXPECT_EQ(controls._speedBar->fill_amount(), reading);
}

TEST_F(PlayControls, TheBattingControlsPickTheShotAndStepAcross) {
  AppController::mode = GameMode::BeatYourBest;  // the player bats
  LoadMatch();
  MatchManager& m = match();
  ASSERT_TRUE(Press(ButtonNamed("StartMatchBtn")));
  ASSERT_TRUE(PlayIntro());
  ASSERT_TRUE(Press(ButtonNamed("CloseBtn", m._battingScoreCard1->_panel)));
  BattingUiManager& controls = *Find<BattingUiManager>();
  ASSERT_TRUE(RunUntil([&] { return Shown(controls._BattingControls); }, 5.0f));

  for (int k : {0, 1, 2}) {
    SCOPED_TRACE("shot type " + std::to_string(k));
    ASSERT_TRUE(Press(ButtonNamed("ShotBtn" + std::to_string(k), controls._BattingControls)));
    EXPECT_EQ(BattingUiManager::shotType, k);
    for (int j : {0, 1, 2}) EXPECT_EQ(Shown(controls._shotSelect[static_cast<std::size_t>(j)]), j == k);
  }

  BatsmanController& striker = *BatsmanController::_striker;
  const float z = striker.transform().position().z;
  ASSERT_TRUE(Press(ButtonNamed("MoveRightBtn", controls._BattingControls)));
  Run(0.5f);
  EXPECT_NEAR(striker.transform().position().z, z + 0.25f, 0.01f);
  ASSERT_TRUE(Press(ButtonNamed("MoveLeftBtn", controls._BattingControls)));
  Run(0.5f);
  EXPECT_NEAR(striker.transform().position().z, z, 0.01f);

  // Nothing to run for yet.
  EXPECT_FALSE(Shown(Find<RunnerUIManager>()->runBtn));
}

}  // namespace
