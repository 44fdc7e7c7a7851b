/*
 * Waits in a sequence for waitTime, then loads the menu through _loading or, without one, straight
 * through the world.
 */
#include "game/menus/splash.h"

#include "engine/core/world.h"
#include "game/core/app_controller.h"
#include "game/menus/loading_screen.h"

void Splash::OnStart() { StartSequence(WaitThenLoad()); }

engine::Sequence Splash::WaitThenLoad() {
  co_await engine::Wait(waitTime);
  if (_loading) {
    _loading->LoadNewScene(SceneNumber::Menu);
  } else {
    world().LoadScene(SceneNumber::Menu);
  }
}
