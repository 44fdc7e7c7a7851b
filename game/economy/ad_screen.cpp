/*
 * Compares the panel with the advertising layer each frame and calls SetActive only when the two
 * differ.
 */
#include "game/economy/ad_screen.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform_system.h"

void AdScreen::OnFrame() {
  if (!panel) return;
  const bool showing = world().GetSystem<engine::PlatformSystem>().ads().showing() != 0;
  if (panel->active_self() != showing) panel->SetActive(showing);
}
