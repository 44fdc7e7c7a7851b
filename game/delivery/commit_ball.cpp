/*
 * Binds two clip events to the bowler's release while active and drops both handlers on
 * deactivation.
 */
#include "game/delivery/commit_ball.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "game/core/delivery_events.h"
#include "game/delivery/bowler.h"

void CommitBall::OnActivate() {
  engine::Animator* anim = object().GetComponent<engine::Animator>();
  if (!anim) return;
  release_ = anim->AddEventHandler("ThrowBall", [this] { ThrowBall(); });
  unchecked_release_ = anim->AddEventHandler("DOThrowBall", [this] { DOThrowBall(); });
}

void CommitBall::OnDeactivate() {
  release_.Reset();
  unchecked_release_.Reset();
}

void CommitBall::ThrowBall() {
  if (DeliveryEvents::canBall) DOThrowBall();
}

void CommitBall::DOThrowBall() {
  // The sequence is started on the bowler, so it belongs to him and not to this hook.
  if (_bowler) _bowler->StartSequence(_bowler->DoThrowBall());
}
