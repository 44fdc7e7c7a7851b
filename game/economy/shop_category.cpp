/*
 * Draws the shop's item buttons from the key-value store: a page works out which items are owned
 * and which one is in use, then pushes a state into each item. Items don't read the store
 * themselves, so their buttons stay as last drawn until UpdateBtns runs again.
 */
#include "game/economy/shop_category.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/squads/stored_reading.h"

namespace {
void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

// Activation falls back to not owned, whatever was drawn before, so the page's UpdateBtns has to
// run afterwards.
void ShopItem::OnActivate() {
  if (nameText) nameText->SetText(itemName);
  if (priceText) priceText->SetText(std::to_string(price));
  UpdateBtnUI(kNotOwned);
}

void ShopItem::UpdateBtnUI(int state) {
  state_ = state;
  Show(selectedBtn, state == kInUse);
  Show(selectBtn, state == kOwned);
  Show(buyBtn, state == kNotOwned);
  if (nameText) nameText->SetText(itemName);
  if (priceText) priceText->SetText(std::to_string(price));
}

bool ShopCategory::Owns(int i) const {
  if (i == 0) return true;
  return engine::KeyValueStore::Instance().GetInt(PrefsKeys::ShopItem(categoryTag, i), PrefsKeys::Fallback::ShopItem) > 0;
}

int ShopCategory::SelectedIndex() const {
  const int stored =
      engine::KeyValueStore::Instance().GetInt(PrefsKeys::Selected(categoryTag), PrefsKeys::Fallback::Selected);
  if (stored < 0 || stored >= static_cast<int>(items.size())) {
    StoredReading::SaidOnce("stored \"" + PrefsKeys::Selected(categoryTag) + "\" " + std::to_string(stored) +
                         " names no item; item 0 is in use");
    return 0;
  }
  return stored;
}

void ShopCategory::UpdateBtns() {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    items[i]->UpdateBtnUI(Owns(static_cast<int>(i)) ? ShopItem::kOwned : ShopItem::kNotOwned);
  }
  // Drawn second so that in use replaces owned: with three items, item 1 bought and selected, the
  // states end as 1, 0, 2.
  const int selected = SelectedIndex();
  // SelectedIndex returns 0 even for an empty page, hence the bound check.
  if (selected < static_cast<int>(items.size()) && items[static_cast<std::size_t>(selected)]) {
    items[static_cast<std::size_t>(selected)]->UpdateBtnUI(ShopItem::kInUse);
  }
}
