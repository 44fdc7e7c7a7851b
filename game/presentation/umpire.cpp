#include "game/presentation/umpire.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "game/core/score_events.h"

void Umpire::OnCreate() { _anim = object().GetComponent<engine::Animator>(); }

void Umpire::OnActivate() {
  hit_event_ =
      ScoreEvents::OnHitEvent.Subscribe([this](cricketeventType type, float distance) { show(type, distance); });
}

void Umpire::OnDeactivate() {
  hit_event_.Reset();
  // The view sequences stop with the object. The match ends by deactivating the umpires, often within seconds
  // of the last ball's signal: a camera left on would take over the celebration, a held signal would stay up.
  if (showingEmpire) {
    if (_camera) _camera->SetActive(false);
    if (_anim) {
      _anim->SetBool("noball", false);
      _anim->SetBool("out", false);
    }
    showingEmpire = false;
  }
}

void Umpire::show(cricketeventType _ctype, float /*sixdistance*/) {
  switch (_ctype) {
    case Six:
      if (_anim) _anim->SetTrigger("six");
      break;
    case Four:
      if (_anim) _anim->SetTrigger("four");
      break;
    case Out:
      if (_anim) _anim->SetBool("out", true);
      break;
    case NotOut:
      if (_anim) _anim->SetTrigger("notout");
      break;
    case NoBall:
      if (_anim) _anim->SetBool("noball", true);
      break;
    case WideBall:
      if (_anim) _anim->SetTrigger("wideball");
      break;
    case Miss:
      return;
    default:  // run-out and milestones: the view of the umpire as he stands
      break;
  }
  StartSequence(ShowUmpire());
}

engine::Sequence Umpire::ShowUmpire() {
  showingEmpire = true;
  co_await engine::Wait(2.0f);
  if (_anim) {
    _anim->SetBool("noball", false);
    _anim->SetBool("out", false);
  }
  if (_camera) _camera->SetActive(true);
  co_await engine::Wait(3.0f);
  if (_camera) _camera->SetActive(false);
  showingEmpire = false;
}
