#pragma once
// A page of the "Cricket Shop": one category (bats, umpire outfits or stumps) and its item buttons. Item 0 is
// owned from the start; the others once bought ("<tag><index>" = 1); the item in use is "Selected<tag>".
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class ShopItem : public engine::Component {
 public:
  // The three display states of UpdateBtnUI.
  static constexpr int kInUse = 0;
  static constexpr int kOwned = 1;
  static constexpr int kNotOwned = 2;

  int id = 0;
  std::string itemName;
  int price = 0;
  engine::SceneObject* buyBtn = nullptr;
  engine::SceneObject* selectBtn = nullptr;
  engine::SceneObject* selectedBtn = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* priceText = nullptr;

  void UpdateBtnUI(int state);
  int state() const { return state_; }

 protected:
  void OnActivate() override;

 private:
  int state_ = kNotOwned;
};

class ShopCategory : public engine::Component {
 public:
  std::string categoryTag;
  std::vector<ShopItem*> items;

  void UpdateBtns();
  // Whether item i is owned: item 0 always, the others once bought.
  bool Owns(int i) const;
  // The stored item in use, read as item 0 when it names no item of this page.
  int SelectedIndex() const;
};
