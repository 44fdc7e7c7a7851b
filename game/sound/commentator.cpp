#include "game/sound/commentator.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "game/sound/commentary_lines.h"

namespace {
// Keeps the picks' sequence apart from the game's own, which starts from the same state.
constexpr std::uint64_t kPicksSalt = 0x636f6d6d656e7479ULL;
}  // namespace

void Commentator::OnCreate() {
  _instance = this;
  _commentryId = engine::KeyValueStore::Instance().GetInt(PrefsKeys::commentryId, PrefsKeys::Fallback::commentryId);
  // Seeded from a copy of the run's source, so the run's seed decides the picks without a draw being taken.
  engine::Random run = engine::Random::Global();
  picks_.Seed(run.NextRaw() ^ kPicksSalt);
  GiveCommentaryVoice(*this);
}

void Commentator::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

int Commentator::LanguageIndex() const { return LanguageFor(_commentryId, _commentry.size()); }

int Commentator::LanguageFor(int stored, std::size_t languages) {
  if (stored < 0 || static_cast<std::size_t>(stored) >= languages) return 0;
  return stored;
}

void Commentator::Say(Commentry::Pool Commentry::*pool) {
  if (_commentry.empty() || !_ac) return;
  const Commentry::Pool& lines = _commentry[static_cast<std::size_t>(LanguageIndex())].*pool;
  if (lines.empty()) return;
  const int pick = picks_.Range(0, static_cast<int>(lines.size()));
  _ac->set_clip(lines[static_cast<std::size_t>(pick)]);
  _ac->Play();
}
