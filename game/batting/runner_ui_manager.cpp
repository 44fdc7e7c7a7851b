#include "game/batting/runner_ui_manager.h"

#include "engine/core/scene_object.h"
#include "game/batting/batsman_controller.h"
#include "game/batting/batting_ui_manager.h"
#include "game/delivery/ball.h"

namespace {
bool Shown(const engine::SceneObject* button) { return button && button->active_self(); }
}  // namespace

void RunnerUIManager::Run() {
  if (!canRun) return;
  if (_batsman) _batsman->MakeRun();
  if (_batsman2) _batsman2->MakeRun();
  if (runBtn) runBtn->SetActive(false);
}

void RunnerUIManager::OnPhysicsStep() {
  const Ball* ball = Ball::Current();
  if (ball && !Shown(runBtn)) {
    const BallData& d = ball->_balldata;
    canRun = d.hitbyBat && !d.hitbyBoundry && !d.throwBall && !(_batsman && _batsman->running);
  } else if (!ball) {
    // Gone with its ball, whether or not the button was up: the computer's late call must not run on nothing.
    canRun = false;
  }
  if (runBtn) {
    const auto* batting = object().GetComponent<BattingUiManager>();
    const bool player_bats = !(batting && batting->BattingAi);
    runBtn->SetActive(canRun && player_bats);
  }
}
