#pragma once
// The effect after a score event (six, four, wicket, not out, milestones): one effect at a time, for 5 s;
// events arriving meanwhile show nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "game/core/cricket_event_type.h"

namespace engine {
class SceneObject;
}

class CricketParticles : public engine::Component {
 public:
  // By effect index: 0 six, 1 four, 2 out, 3 not out, 4 fifty, 5 century, 6 one-fifty, 7 double century.
  // May hold fewer; a missing index shows nothing.
  std::vector<engine::SceneObject*> cricketParticls;
  bool checking = false;  // an effect is showing

  void show(cricketeventType _ctype, float sixDistance);
  // The effect index of an event kind, -1 for the kinds without an effect.
  static int EffectIndex(cricketeventType type);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Sequence ShowParticle(cricketeventType _ctype);

  engine::Subscription hit_event_;
  engine::SceneObject* showing_ = nullptr;
};
