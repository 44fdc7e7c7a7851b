/*
 * Switches between the shop's pages and handles presses on their items. A press enters through
 * tryselect, which leads either to a purchase or to putting the item in use; both store the result
 * before the shown page redraws its buttons from the store. Item indices count within the page
 * picked by selectedCat.
 */
#include "game/economy/shop_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/economy/currency_manager.h"
#include "game/economy/shop_category.h"

namespace {
void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void ShopManager::OnStart() { selectCategory(0); }

// Null for an index outside shopPanel or for an unset entry, so callers test the result.
ShopCategory* ShopManager::ShownPage() const {
  if (selectedCat < 0 || selectedCat >= static_cast<int>(shopPanel.size())) return nullptr;
  return shopPanel[static_cast<std::size_t>(selectedCat)];
}

ShopItem* ShopManager::ShownItem(int i) const {
  ShopCategory* page = ShownPage();
  if (!page || i < 0 || i >= static_cast<int>(page->items.size())) return nullptr;
  return page->items[static_cast<std::size_t>(i)];
}

void ShopManager::selectCategory(int value) {
  if (value < 0 || value >= static_cast<int>(shopPanel.size())) return;
  selectedCat = value;
  for (std::size_t i = 0; i < shopPanel.size(); ++i) {
    if (shopPanel[i]) shopPanel[i]->object().SetActive(false);
    // The chosen tab is marked in the highlight colours; the others take the normal ones.
    const bool chosen = static_cast<int>(i) == selectedCat;
    if (i < btnbg.size() && btnbg[i]) btnbg[i]->set_color(chosen ? highlightBg : normalBg);
    if (i < btntext.size() && btntext[i]) btntext[i]->set_color(chosen ? highlightText : normalText);
  }
  // UpdateBtns follows SetActive because an item that activates with the page resets itself to not
  // owned.
  if (ShopCategory* page = ShownPage()) {
    page->object().SetActive(true);
    page->UpdateBtns();
  }
}

void ShopManager::tryselect(int i) {
  ShopCategory* page = ShownPage();
  if (!page) return;
  // Buying does not select: a new item needs a second press, which finds it owned and puts it in
  // use.
  if (page->Owns(i)) {
    SelectItem(i);
  } else {
    TryToBuy(i);
  }
}

void ShopManager::TryToBuy(int i) {
  ShopCategory* page = ShownPage();
  ShopItem* item = ShownItem(i);
  if (!page || !item) return;
  if (page->Owns(i)) {
    engine::Log::Info("\"" + item->itemName + "\" is owned already; nothing bought");
    return;
  }
  CurrencyManager* coins = CurrencyManager::instance;
  // A balance equal to the price is enough: 500 coins buy an item priced 500, 499 do not. Without
  // a CurrencyManager the purchase is refused the same way.
  if (!coins || coins->GetCoins() < item->price) {
    Show(insufficientCoins, true);
  } else {
    if (ItemNameText) ItemNameText->SetText(item->itemName);
    // The item first: the charge flushes, and the two go out in one commit.
    engine::KeyValueStore::Instance().SetInt(PrefsKeys::ShopItem(page->categoryTag, i), PrefsKeys::kFlagSet);
    coins->SubtractCoins(item->price);
    Show(unlockedPanel, true);
  }
  page->UpdateBtns();
}

void ShopManager::SelectItem(int i) {
  ShopCategory* page = ShownPage();
  // Ownership is tested again because SelectItem is public and can be called without tryselect.
  if (!page || !ShownItem(i) || !page->Owns(i)) return;
  auto& store = engine::KeyValueStore::Instance();
  store.SetInt(PrefsKeys::Selected(page->categoryTag), i);
  store.Flush();
  page->UpdateBtns();
}
