/*
 * Hands AnimId to the animator on each activation; without an animator nothing happens.
 */
#include "game/presentation/set_anim_id.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"

void SetAnimId::OnCreate() { _am = object().GetComponent<engine::Animator>(); }

void SetAnimId::OnActivate() {
  if (_am) _am->SetInteger("AnimId", AnimId);
}
