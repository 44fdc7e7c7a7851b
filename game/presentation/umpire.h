#pragma once
// The umpire signals every score event: the signal pose at once, then, 2 s later, his camera view for 3 s so the
// player sees it. A dot ball gets nothing.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "game/core/cricket_event_type.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

class Umpire : public engine::Component {
 public:
  engine::Animator* _anim = nullptr;        // from the umpire's own object at creation
  engine::SceneObject* _camera = nullptr;   // the umpire camera view; inactive outside the view sequence
  bool showingEmpire = false;

  void show(cricketeventType _ctype, float sixdistance);

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Sequence ShowUmpire();

  engine::Subscription hit_event_;
};
