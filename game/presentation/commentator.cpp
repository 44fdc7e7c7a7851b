/*
 * Plays a random line from the requested pool in the language whose id was read from the store at
 * creation.
 */
#include "game/presentation/commentator.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"

void Commentator::OnCreate() {
  _instance = this;
  _commentryId = engine::KeyValueStore::Instance().GetInt(PrefsKeys::commentryId, 0);
}

void Commentator::OnDestroy() {
  // A commentator created later has already taken over `_instance`, and the earlier one must not
  // clear it.
  if (_instance == this) _instance = nullptr;
}

int Commentator::LanguageIndex() const {
  // An id outside the list falls back to language 0, which is why Say first checks that the list
  // is not empty.
  if (_commentryId < 0 || _commentryId >= static_cast<int>(_commentry.size())) return 0;
  return _commentryId;
}

void Commentator::Say(Commentry::Pool Commentry::*pool) {
  if (_commentry.empty() || !_ac) return;
  const Commentry::Pool& lines = _commentry[static_cast<std::size_t>(LanguageIndex())].*pool;
  if (lines.empty()) return;
  const int pick = engine::Random::Global().Range(0, static_cast<int>(lines.size()));
  _ac->set_clip(lines[static_cast<std::size_t>(pick)]);
  _ac->Play();
}
