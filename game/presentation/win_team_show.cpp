/*
 * Runs the celebration as one timed sequence, begun from stage 1 on each activation.
 */
#include "game/presentation/win_team_show.h"

#include "engine/core/scene_object.h"

void WinTeamShow::OnActivate() {
  // The flag is static and stays true after a finished celebration, so it is cleared before the
  // next begins.
  ShowEndBox = false;
  StartSequence(CelebrationsCo());
}

engine::Sequence WinTeamShow::CelebrationsCo() {
  if (Stage2) Stage2->SetActive(false);
  if (Stage1) Stage1->SetActive(true);
  co_await engine::Wait(8.0f);
  if (Stage1) Stage1->SetActive(false);
  if (Stage2) Stage2->SetActive(true);
  co_await engine::Wait(10.0f);
  if (WinFixCam) WinFixCam->SetActive(true);
  ShowEndBox = true;
}
