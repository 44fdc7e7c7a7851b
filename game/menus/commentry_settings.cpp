/*
 * Turns a stored or tapped index into one highlighted button image, first bounding it by the
 * number of images; a tap is also stored and flushed.
 */
#include "game/menus/commentry_settings.h"

#include "engine/store/key_value_store.h"
#include "engine/ui/image.h"
#include "game/core/prefs_keys.h"
#include "game/squads/stored_reading.h"

namespace {
// An empty list gives 0 rather than -1, so the range stays valid; five buttons give 4.
int LastLanguage(const std::vector<engine::Image*>& buttons) {
  return buttons.empty() ? 0 : static_cast<int>(buttons.size()) - 1;
}
}  // namespace

void CommentrySettings::OnStart() {
  SetBtnHighlight(StoredReading::IntInRange(PrefsKeys::commentryId, PrefsKeys::Fallback::commentryId, 0, LastLanguage(topImg)));
}

void CommentrySettings::SetBtnHighlight(int id) {
  // All are reset first, so an id outside the list leaves none highlighted.
  for (engine::Image* i : topImg) i->set_color(_normal);
  if (id >= 0 && id < static_cast<int>(topImg.size())) topImg[static_cast<std::size_t>(id)]->set_color(_highlight);
}

void CommentrySettings::SetCommentryLanguage(int id) {
  id = StoredReading::Nearest("language choice", id, 0, LastLanguage(topImg));
  engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  store.SetInt(PrefsKeys::commentryId, id);
  SetBtnHighlight(id);
  store.Flush();
}
