/*
 * Passes score events through one gate: a hit event reaches show, which starts ShowParticle only
 * while checking is false, and the sequence closes the gate, waits and opens it again. showing_
 * remembers the lit effect, so that deactivation can clear up after a sequence cut short.
 */
#include "game/presentation/cricket_particles.h"

#include "engine/core/scene_object.h"
#include "game/core/score_events.h"

int CricketParticles::EffectIndex(cricketeventType type) {
  switch (type) {
    case Six: return 0;
    case Four: return 1;
    case Out: return 2;
    case NotOut: return 3;
    case Fifty: return 4;
    case Century: return 5;
    case OneFifty: return 6;
    case DoubleCentury: return 7;
    default: return -1;
  }
}

void CricketParticles::OnActivate() {
  hit_event_ = ScoreEvents::OnHitEvent.Subscribe(
      [this](cricketeventType type, float distance) { show(type, distance); });
}

void CricketParticles::OnDeactivate() {
  hit_event_.Reset();
  // The showing sequence stops with the object and would leave its effect on and the gate shut for good.
  if (showing_) showing_->SetActive(false);
  showing_ = nullptr;
  checking = false;
}

void CricketParticles::show(cricketeventType _ctype, float /*sixDistance*/) {
  if (!checking) StartSequence(ShowParticle(_ctype));
}

engine::Sequence CricketParticles::ShowParticle(cricketeventType _ctype) {
  const int index = EffectIndex(_ctype);
  // Kinds without an effect arrive as -1 and stop here, as does an index past a shorter list, such
  // as 7 with six entries.
  if (index >= 0 && index < static_cast<int>(cricketParticls.size())) {
    engine::SceneObject* effect = cricketParticls[static_cast<std::size_t>(index)];
    checking = true;
    // A null entry lights nothing but still holds the gate for the full 5 s.
    if (effect) {
      showing_ = effect;
      effect->SetActive(true);
    }
    co_await engine::Wait(5.0f);
    if (effect) effect->SetActive(false);
    showing_ = nullptr;
  }
  checking = false;
}
