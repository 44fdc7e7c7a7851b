/*
 * Polls the covers each frame but touches the canvas group only when the answer changes.
 */
#include "game/presentation/under_cards.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

void UnderCards::OnFrame() {
  const bool card_up = std::any_of(cards.begin(), cards.end(),
                                   [](const engine::SceneObject* c) { return c && c->active_in_hierarchy(); });
  // Without a group, cleared_ stays unchanged too.
  if (card_up == cleared_ || !group) return;
  cleared_ = card_up;
  group->set_alpha(card_up ? 0.0f : 1.0f);
  group->set_interactable(!card_up);
}
