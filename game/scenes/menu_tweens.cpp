#include "game/scenes/menu_tweens.h"

#include <glm/glm.hpp>

#include "engine/anim/tween.h"
#include "engine/core/scene_object.h"
#include "game/menus/main_menu_manager.h"
#include "game/scenes/menu_files.h"

namespace {

// An element that grows to `to` over `seconds` and shrinks back as long, for as long as the menu is up.
struct MenuPulse {
  const char* file;
  const char* id;
  glm::vec3 to;
  float seconds;
  float delay;
};

// Slow enough to read as life, never as a control asking to be pressed twice; the delays keep the pulses apart.
// Scales only: a turned element would cost the UI's drawing more than it is worth on a phone.
constexpr MenuPulse kPulses[] = {
    {menu_files::kMain, "QuickPlayBtn", {1.05f, 1.05f, 1.0f}, 0.9f, 0.0f},
    {menu_files::kMain, "SpinBtn", {1.04f, 1.04f, 1.0f}, 0.7f, 0.3f},
    {menu_files::kMain, "DailyRewardsBtn", {1.06f, 1.06f, 1.0f}, 0.6f, 0.6f},
    // The coin turning on its edge.
    {menu_files::kTitleBar, "coinIcon", {0.15f, 1.0f, 1.0f}, 0.5f, 0.0f},
};

}  // namespace

void BuildMenuTweens(menu_build::MenuBuild& b) {
  for (const MenuPulse& p : kPulses) {
    engine::TweenHandle h = engine::Tweens::Scale(b.layouts.at(p.file).Object(p.id).transform(), p.to, p.seconds);
    h.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::TweenLoop::PingPong).SetDelay(p.delay).SetAutoKill(false);
    // Made waiting: the menu's start decides whether they play.
    h.Pause();
    b.menu->menuTweens.push_back(h);
  }
}
