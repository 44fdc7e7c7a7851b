/*
 * Fills both line-ups from the batting order, then runs the show as sequences side by side:
 * TeamShowCo swaps the line-ups on its own clock and starts a BlinkCo for each cut. The intro
 * cameras go off before the show starts, and the host is told last.
 */
#include "game/presentation/load_intro_players.h"

#include "engine/core/scene_object.h"
#include "game/core/app_controller.h"
#include "game/core/teams.h"
#include "game/squads/show_player.h"
#include "game/squads/show_team.h"

void LoadIntroPlayers::OnCreate() { FillLineUps(); }

void LoadIntroPlayers::FillLineUps() {
  // Without a host this is false, so T2 supplies the batsmen and T1 the bowling side.
  const bool player_bats_first = matchManager && matchManager->PlayerBatsFirst();
  const int batting = player_bats_first ? AppController::T1 : AppController::T2;
  const int bowling = player_bats_first ? AppController::T2 : AppController::T1;
  for (ShowPlayer* figure : IntroBatsman) {
    if (!figure) continue;
    figure->_t1ID = batting;
    figure->UpdateCaptain();
  }
  if (BowlingTeam) BowlingTeam->_t = Teams::TeamOrStandIn(bowling);
}

void LoadIntroPlayers::TeamIntroShow() {
  // Filled again here: creation may have come before the toss settled the batting order.
  FillLineUps();
  if (IntroCams) IntroCams->SetActive(false);
  StartSequence(TeamShowCo());
}

engine::Sequence LoadIntroPlayers::TeamShowCo() {
  // Not awaited: the blink runs its 2 s alongside, and the 0.5 s wait lets the flash come up
  // before the swap.
  StartSequence(BlinkCo());
  co_await engine::Wait(0.5f);
  if (BowlShow) BowlShow->SetActive(true);
  co_await engine::Wait(7.0f);
  // By now, 7.5 s in, the first blink has switched the panel off, so this one activates it afresh.
  StartSequence(BlinkCo());
  co_await engine::Wait(0.5f);
  if (BowlShow) BowlShow->SetActive(false);
  if (BatsManShow) BatsManShow->SetActive(true);
  co_await engine::Wait(11.0f);
  if (matchManager) matchManager->TeamShowOver();
}

engine::Sequence LoadIntroPlayers::BlinkCo() {
  if (BlinkPanel) BlinkPanel->SetActive(true);
  co_await engine::Wait(2.0f);
  if (BlinkPanel) BlinkPanel->SetActive(false);
}
