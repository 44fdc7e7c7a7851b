/*
 * Clears the state that outlives a scene, one owner after another, so that nothing left by an
 * earlier run is seen by the next. Most owners do it in their own reset function, and the few
 * remaining values are cleared here directly.
 */
#include "game/match/process_values.h"

#include "engine/input/input.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/batting_ui_manager.h"
#include "game/batting/hit_distance.h"
#include "game/batting/lbw_check.h"
#include "game/core/app_controller.h"
#include "game/core/crowd_state.h"
#include "game/core/delivery_events.h"
#include "game/delivery/ball.h"
#include "game/delivery/bowler.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/ads_manager.h"
#include "game/economy/custom_ads_panel.h"
#include "game/fielding/fielder.h"
#include "game/fielding/goal_keeper.h"
#include "game/match/match_manager.h"
#include "game/match/toss_manager.h"
#include "game/presentation/win_team_show.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/score_card_manager.h"

// A static added to one of these classes must be reset in that class's own function or in this
// list, or its value carries over.
void ResetProcessValues() {
  AppController::ResetForTesting();
  MatchManager::ResetStatics();  // the innings values a match starts from
  TossManager::ResetStatics();
  DeliveryEvents::ResetStatics();
  // Code that reads this pointer afterwards finds null until it is set again.
  BowlingUiManager::_bowlingUiManager = nullptr;
  Bowler::ResetStatics();
  Ball::_ball.reset();
  BattingUiManager::ResetStatics();
  BatsmanController::ResetStatics();  // and the striker's hand
  LBWCheck::ResetStatics();
  HitDistance::ResetStatics();
  Fielder::ResetStatics();
  GoalKeeper::ResetStatics();  // the keeper's hand point
  ScoreCardManager::ResetStatics();  // the run rates
  BattingScorecard::ResetStatics();
  CrowdState::ResetStatics();
  WinTeamShow::ResetStatics();
  AdsManager::ResetStatics();
  CustomAdsPanel::AdShown = 0;
  engine::Input::Reset();
}
