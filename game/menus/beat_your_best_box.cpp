/*
 * Refreshes the score box from the key-value store after each finished ball, keeping no copy of
 * the figures. It listens only while active, and each ball starts a short wait that ends in a
 * fresh read of both numbers.
 */
#include "game/menus/beat_your_best_box.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/core/score_events.h"

namespace {
int Stored(std::string_view key, int fallback) { return engine::KeyValueStore::Instance().GetInt(key, fallback); }
}  // namespace

void BeatYourBestBox::OnActivate() {
  ball_finished_ = ScoreEvents::OnBallFinished.Subscribe([this](BallData& ball) { UpdateUI(ball); });
  if (_BeatyourBestHighest) {
    _BeatyourBestHighest->SetText(std::to_string(Stored(PrefsKeys::ScoreToBeat, PrefsKeys::Fallback::ScoreToBeat)));
  }
}

void BeatYourBestBox::OnDeactivate() {
  ball_finished_.Reset();
  // Ends waits still pending, so no refresh runs on a box that has been turned off.
  StopAllSequences();
}

void BeatYourBestBox::UpdateUI(BallData& /*ball*/) {
  // The box is passed as a parameter because a coroutine keeps its parameters, while captures
  // would die with the temporary lambda.
  StartSequence([](BeatYourBestBox* self) -> engine::Sequence {
    co_await engine::Wait(0.2f);
    self->Refresh();
  }(this));
}

void BeatYourBestBox::Refresh() {
  const int score = Stored(PrefsKeys::BeatYourBestScore, PrefsKeys::Fallback::BeatYourBestScore);
  const int best = Stored(PrefsKeys::ScoreToBeat, PrefsKeys::Fallback::ScoreToBeat);
  if (_BeatyourBestScore) _BeatyourBestScore->SetText(std::to_string(score));
  // The best label still shows the old record here, since EndMatch stores the new one only when
  // the match is over.
  if (best < score) {
    if (_oldScore) _oldScore->SetActive(false);
    if (_newSocre) _newSocre->SetActive(true);
  }
  if (_BeatyourBestHighest) _BeatyourBestHighest->SetText(std::to_string(best));
}
