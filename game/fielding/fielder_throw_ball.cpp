/*
 * Ties the release to an animation event for as long as the component is active; with no animator
 * on this object, nothing is subscribed.
 */
#include "game/fielding/fielder_throw_ball.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "game/fielding/fielder.h"

void FielderThrowBall::OnActivate() {
  if (auto* anim = object().GetComponent<engine::Animator>()) {
    release_ = anim->AddEventHandler(kReleaseEvent, [this] { ThrowBall(); });
  }
}

void FielderThrowBall::OnDeactivate() { release_.Reset(); }

void FielderThrowBall::ThrowBall() {
  if (_fielder && _fielder->_myball) StartSequence(_fielder->OnBallThrow());
}
