/*
 * Turns the outcome of a delivery into store updates and events for the listeners. AddScore raises
 * an event only for a four or a six; lower values just flush.
 */
#include "game/core/score_events.h"

#include "engine/store/key_value_store.h"
#include "game/core/delivery_events.h"
#include "game/core/prefs_keys.h"
#include "game/core/saturating.h"

void ScoreEvents::AddScore(int value, float _SixDistance) {
  if (value >= 6) {
    AddToStoredInt(PrefsKeys::thisInning6, 1, PrefsKeys::Fallback::thisInning6);
  } else if (value >= 4) {
    AddToStoredInt(PrefsKeys::thisInning4, 1, PrefsKeys::Fallback::thisInning4);
  }
  // Flushed before the event goes out, so listeners run with the tally already stored.
  engine::KeyValueStore::Instance().Flush();
  if (value >= 6) {
    OnHitEvent.Raise(cricketeventType::Six, _SixDistance);
  } else if (value >= 4) {
    OnHitEvent.Raise(cricketeventType::Four, 0.0f);
  }
}

void ScoreEvents::Miss() { OnHitEvent.Raise(cricketeventType::Miss, 0.0f); }

void ScoreEvents::Out() {
  // The qualifier is needed: a bare NoBall here would name this struct's own function, not the
  // flag.
  OnHitEvent.Raise(DeliveryEvents::NoBall ? cricketeventType::NotOut : cricketeventType::Out, 0.0f);
}

void ScoreEvents::WideBall() { OnHitEvent.Raise(cricketeventType::WideBall, 0.0f); }
void ScoreEvents::NoBall() { OnHitEvent.Raise(cricketeventType::NoBall, 0.0f); }
void ScoreEvents::NotOut() { OnHitEvent.Raise(cricketeventType::NotOut, 0.0f); }
void ScoreEvents::Onballfinished(BallData& ball) { OnBallFinished.Raise(ball); }
