/*
 * Ends the walk at a trigger tagged PickCup by clearing the animator's boolean, and reparents the
 * cup to the hand when the clip event fires.
 */
#include "game/presentation/pick_up_cup.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

void PickUpCup::OnCreate() {
  // An animator set beforehand is kept.
  if (!_anim) _anim = object().GetComponentInChildren<engine::Animator>(true);
  if (_anim) cup_event_ = _anim->AddEventHandler("SetCupParent", [this] { SetCupParent(); });
}

void PickUpCup::OnTriggerEnter(engine::Collider& other) {
  if (other.object().CompareTag("PickCup") && _anim) _anim->SetBool("Walk", false);
}

void PickUpCup::SetCupParent() {
  if (Cup && HandObj) Cup->transform().SetParent(HandObj);
}
