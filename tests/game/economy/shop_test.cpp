// The shop: item 0 owned from the start, buying once for coins, refusals that store and charge nothing, putting
// an owned item in use, and categories that never share ownership.
#include "game/economy/shop_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/economy/shop_category.h"
#include "tests/game/economy/economy_fixture.h"

namespace {

// Builds a shop of three categories with three items each and drives it through the same calls its
// buttons would make. The store outlives a single world, while shop points into the world built
// last, so it must not be used once that world is gone.
class Shop : public EconomyTest {
 protected:
  void Build(int balance) { Build(world, balance); }
  // The balance is set before the panel exists, and every field and list is filled before
  // FlushCreated and the first step, so start-up code run by those two finds the shop complete.
  void Build(engine::World& w, int balance) {
    Keeper(w, balance);
    engine::SceneObject& panel = w.CreateObject("shop");
    shop = &panel.AddComponent<ShopManager>();
    shop->insufficientCoins = &w.CreateObject("insufficient", &panel);
    shop->unlockedPanel = &w.CreateObject("unlocked", &panel);
    // Both pop-ups start hidden, so one found active later was shown by the purchase under test.
    shop->insufficientCoins->SetActive(false);
    shop->unlockedPanel->SetActive(false);
    shop->ItemNameText = &w.CreateObject("item name", &panel).AddComponent<engine::Text>();
    const char* tags[] = {"bat", "umpires", "wickets"};
    for (const char* tag : tags) {
      engine::SceneObject& page_object = w.CreateObject(tag, &panel);
      ShopCategory& page = page_object.AddComponent<ShopCategory>();
      page.categoryTag = tag;
      for (int i = 0; i < 3; ++i) {
        engine::SceneObject& o = w.CreateObject(std::string(tag) + std::to_string(i), &page_object);
        ShopItem& item = o.AddComponent<ShopItem>();
        // The id equals the item's place in the page's list, which lets the tests index States by
        // item. Prices come out as 0, 300 and 600.
        item.id = i;
        item.itemName = std::string(tag) + " item " + std::to_string(i);
        item.price = 300 * i;
        item.buyBtn = &w.CreateObject("buy", &o);
        item.selectBtn = &w.CreateObject("select", &o);
        item.selectedBtn = &w.CreateObject("selected", &o);
        page.items.push_back(&item);
      }
      shop->shopPanel.push_back(&page);
    }
    w.FlushCreated();
    w.Step(kFrame);
  }
  // Reads the states in list order for the page at that index: 0 bat, 1 umpires, 2 wickets.
  std::vector<int> States(int category) const {
    std::vector<int> s;
    for (const ShopItem* item : shop->shopPanel[static_cast<std::size_t>(category)]->items) s.push_back(item->state());
    return s;
  }
  ShopManager* shop = nullptr;
};

using S = std::vector<int>;
constexpr int kInUse = ShopItem::kInUse, kOwned = ShopItem::kOwned, kNotOwned = ShopItem::kNotOwned;

TEST_F(Shop, AFreshInstallUsesItemZeroEverywhereAndOffersTheRestForSale) {
  // 500 coins would pay for item 1 but not item 2, yet both must show the same state: it reflects
  // ownership, not what the player can afford.
  Build(500);
  for (int c = 0; c < 3; ++c) {
    shop->selectCategory(c);
    EXPECT_EQ(States(c), (S{kInUse, kNotOwned, kNotOwned})) << "category " << c;
  }
}

TEST_F(Shop, BuyingTakesThePriceOnceAndRefusalsStoreAndChargeNothing) {
  struct Case {
    int balance;
    int item;       // of the bats, price 300 x item
    bool bought;
    int left;
    bool too_few;   // the not-enough-coins pop-up
  };
  // One coin short is refused, the exact price leaves 0, and 1000 less 600 leaves 400. Item 0 is
  // owned already, so it is neither charged nor announced by a pop-up.
  const Case cases[] = {{299, 1, false, 299, true}, {300, 1, true, 0, false}, {1000, 2, true, 400, false},
                        {1000, 0, false, 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("balance " + std::to_string(c.balance) + ", item " + std::to_string(c.item));
    engine::World w;  // each case in a world of its own, on a store without purchases
    // The new world does not clear the store. Without these deletions, bat 1 bought in the second
    // case would still be owned in later ones.
    store().DeleteKey("bat1");
    store().DeleteKey("bat2");
    store().DeleteKey("Selectedbat");
    Build(w, c.balance);
    shop->selectCategory(0);
    shop->TryToBuy(c.item);
    EXPECT_EQ(coins(), c.left);
    EXPECT_EQ(shop->insufficientCoins->active_self(), c.too_few);
    EXPECT_EQ(shop->unlockedPanel->active_self(), c.bought);
    if (c.item > 0) {
      EXPECT_EQ(store().GetInt("bat" + std::to_string(c.item), 0), c.bought ? 1 : 0);
    }
    EXPECT_FALSE(store().HasKey("bat0")) << "item 0 has no key";
    if (c.bought) {
      EXPECT_EQ(shop->ItemNameText->text(), "bat item " + std::to_string(c.item));
      EXPECT_EQ(States(0)[static_cast<std::size_t>(c.item)], kOwned) << "bought, not in use";
      // Buying it again, by either control, charges nothing.
      shop->TryToBuy(c.item);
      EXPECT_EQ(coins(), c.left);
    }
  }
}

TEST_F(Shop, AnItemBoughtInOneCategoryNeverOwnsAnotherAndUseMovesBetweenOwnedItems) {
  Build(2000);
  shop->selectCategory(0);
  // One call has two meanings, chosen by the item's state: an item not yet owned is bought, an
  // owned one is put in use.
  shop->tryselect(1);  // buys bat 1
  EXPECT_EQ(coins(), 1700);
  for (int c = 1; c < 3; ++c) {
    shop->selectCategory(c);
    EXPECT_EQ(States(c), (S{kInUse, kNotOwned, kNotOwned})) << "category " << c;
  }
  shop->selectCategory(0);
  shop->tryselect(1);  // owned now: put in use
  EXPECT_EQ(coins(), 1700);
  // The default of -1 tells a missing key from a stored selection of 0.
  EXPECT_EQ(store().GetInt("Selectedbat", -1), 1);
  EXPECT_EQ(States(0), (S{kOwned, kInUse, kNotOwned}));
  shop->tryselect(0);
  EXPECT_EQ(store().GetInt("Selectedbat", -1), 0);
  EXPECT_EQ(States(0), (S{kInUse, kOwned, kNotOwned}));
  // The 1700 coins left would cover the price of 600, so it is the missing ownership that stops
  // this call, not the balance.
  shop->SelectItem(2);  // not owned: nothing
  EXPECT_EQ(store().GetInt("Selectedbat", -1), 0);
  // Visiting the umpires page showed item 0 in use without storing a selection.
  EXPECT_FALSE(store().HasKey("Selectedumpires"));
}

TEST_F(Shop, AStoredSelectionBeyondTheListShowsItemZeroInUse) {
  // Stored before the shop is built, as a value left by an earlier run would be. Valid indices
  // here are 0 to 2.
  store().SetInt("Selectedwickets", 17);
  Build(0);
  shop->selectCategory(2);
  EXPECT_EQ(States(2), (S{kInUse, kNotOwned, kNotOwned}));
}

}  // namespace
