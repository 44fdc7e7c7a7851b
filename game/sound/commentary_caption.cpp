/*
 * Polls the commentator's audio source each frame and compares the playing clip with the one last
 * handled. Only a change reaches Show, which looks up the text by clip name, breaks it, resizes
 * the box and shows or hides it. Creation must come first, as it records the one-line height that
 * resizing starts from.
 */
#include "game/sound/commentary_caption.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_measure.h"
#include "game/core/prefs_keys.h"
#include "game/sound/commentator.h"

void CommentaryCaption::OnCreate() {
  on_ = engine::KeyValueStore::Instance().GetInt(PrefsKeys::captions, PrefsKeys::Fallback::captions) != 0;
  if (const auto* rect = box ? box->GetComponent<engine::RectTransform>() : nullptr) box_height_ = rect->size_delta().y;
  // Starts hidden; with captions off, OnFrame returns early and the box stays so.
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
  // Recorded even when the clip has no text, so the lookup isn't repeated every frame.
  shown_ = clip;
  const auto line = clip ? lines.find(clip->name()) : lines.end();
  const bool visible = line != lines.end();
  std::string said = visible ? line->second : std::string();
  int lines = 1;
  auto* rect = box ? box->GetComponent<engine::RectTransform>() : nullptr;
  auto* text_rect = text ? text->object().GetComponent<engine::RectTransform>() : nullptr;
  if (text && rect && text_rect) {
    // The text's width is the box's less the text's own margins (it is stretched inside the box).
    const float width = rect->size_delta().x + text_rect->size_delta().x;
    said = engine::BreakToFit(said, text->font_size(), width, 2);
    for (const char c : said) lines += c == '\n';
    // Grown from the stored height, so repeats don't accumulate: two lines at size 20 add 24.
    rect->set_size_delta({rect->size_delta().x, box_height_ + static_cast<float>(lines - 1) * text->font_size() * 1.2f});
  }
  if (text) text->SetText(std::move(said));
  if (box) box->SetActive(visible);
}
