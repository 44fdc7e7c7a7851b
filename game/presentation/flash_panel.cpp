/*
 * Drives the canvas group's alpha with one linear tween over elapsed seconds, started on
 * activation and killed on deactivation.
 */
#include "game/presentation/flash_panel.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

void FlashPanel::OnActivate() {
  auto* group = object().GetComponent<engine::CanvasGroup>();
  if (!group) return;
  group->set_alpha(0.0f);
  // The floor keeps a zero length from dividing by zero below.
  const float rise = std::max(rise_seconds, 1e-3f), fade = std::max(fade_seconds, 1e-3f);
  engine::Tweens::Float(object(), 0.0f, rise + fade, rise + fade, [group, rise, fade](float t) {
    // With 0.5 and 1.5 s, t = 1.25 gives 1 - 0.75 / 1.5 = 0.5.
    group->set_alpha(t < rise ? t / rise : 1.0f - (t - rise) / fade);
  }).SetEase(engine::Ease::Linear);
}

void FlashPanel::OnDeactivate() { engine::Tweens::KillAll(object()); }
