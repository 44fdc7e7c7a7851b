#pragma once
// The "Cricket Shop" panel: category tabs over the three pages, buying an item once for coins and putting an
// owned item in use. Purchases are not flushed (the store's exit flush keeps them, as for coins); the item in
// use is. The match's skin appliers read the "Selected" keys.
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class ShopCategory;
class ShopItem;

class ShopManager : public engine::Component {
 public:
  std::vector<ShopCategory*> shopPanel;
  engine::SceneObject* insufficientCoins = nullptr;
  engine::SceneObject* unlockedPanel = nullptr;
  int selectedCat = 0;
  std::vector<engine::Image*> btnbg;
  std::vector<engine::Text*> btntext;
  engine::Color normalBg{46.0f / 255.0f, 59.0f / 255.0f, 82.0f / 255.0f, 1.0f};
  engine::Color highlightBg{242.0f / 255.0f, 183.0f / 255.0f, 5.0f / 255.0f, 1.0f};
  engine::Color normalText = engine::Color::White();
  engine::Color highlightText{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Text* ItemNameText = nullptr;

  void selectCategory(int value);
  // An item's control: buys it when not owned, otherwise puts it in use.
  void tryselect(int i);
  // Refused (only the not-enough-coins pop-up, or a log line for an owned item) with nothing stored or charged.
  void TryToBuy(int i);
  void SelectItem(int i);

  ShopCategory* ShownPage() const;

 protected:
  void OnStart() override;

 private:
  ShopItem* ShownItem(int i) const;
};
