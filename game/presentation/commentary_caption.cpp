/*
 * Compares the clip now playing with the last one handled and rewrites the caption only when they
 * differ.
 */
#include "game/presentation/commentary_caption.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/presentation/commentator.h"

void CommentaryCaption::OnCreate() {
  on_ = engine::KeyValueStore::Instance().GetInt(PrefsKeys::captions, PrefsKeys::Fallback::captions) != 0;
  // Hides the box even with captions off, since OnFrame then returns before it could.
  Show(nullptr);
}

void CommentaryCaption::OnFrame() {
  if (!on_) return;
  // The scene's commentator, found each frame: it is made by another builder and goes with its scene.
  const Commentator* voice = Commentator::_instance;
  const engine::AudioSource* source = voice ? voice->_ac : nullptr;
  const engine::AudioClip* playing = source && source->is_playing() ? source->clip().get() : nullptr;
  if (playing != shown_) Show(playing);
}

void CommentaryCaption::Show(const engine::AudioClip* clip) {
  shown_ = clip;
  // A clip without a text hides the caption just as silence does; shown_ still remembers it, so
  // the lookup is not repeated every frame.
  const auto line = clip ? lines.find(clip->name()) : lines.end();
  const bool visible = line != lines.end();
  if (text) text->SetText(visible ? line->second : std::string());
  if (box) box->SetActive(visible);
}
