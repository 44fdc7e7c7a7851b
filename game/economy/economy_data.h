#pragma once
// The economy's designer data, read from four files under the assets folder and checked at start-up like the
// teams: the spin wheel's prizes and curves, the shop's three categories, the seven daily gifts and the
// in-house promotions. A missing, mistyped, unknown or out-of-range field is a DataError naming the file, the
// entry and the field; nothing is half-loaded.
//
//   data/spin_wheel.json     { "TimeToOpen": ms > 0, "animationCurves": [ease names], "prize": [ 2..12 x
//                              { "_name", "value" >= 0, "_sp" (sprite), "addValue", "prefsValue" (a stored key),
//                                "priority" >= 0 } ] }  (at least one priority above 0)
//   data/shop.json           { "shopPanel": [ exactly "bat", "umpires", "wickets" in that order, each
//                              { "categoryTag", "items": [ 1..20 x { "id" = its index, "itemName", "price" } ] } ] }
//   data/daily_rewards.json  { "_dailyRewards": [ 7 x { "id" = its index, "rewardCount" > 0 } ] }
//   data/promotions.json     { "store_id": this game's store identifier, "AllAds": [ 1.. x { "Title", "TagLine",
//                              "Link" (a store identifier), "AdSprite" } ], "developer_id": the maker's store
//                              identifier, "OtherGames": [ 1..8 x { "Title", "Link" } ] (the menu's controls) }
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "game/core/data_error.h"

// One segment of the wheel.
struct RG_Reward {
  std::string _name;
  int value = 0;
  std::string _sp;  // sprite name
  bool addValue = true;
  std::string prefsValue = "Coins";
  int priority = 100;
};

struct SpinWheelData {
  static constexpr const char* kRelativePath = "data/spin_wheel.json";
  float TimeToOpen = 3.0f;  // milliseconds between free spins
  std::vector<engine::Ease> animationCurves;
  std::vector<RG_Reward> prize;
};

struct ShopItemData {
  int id = 0;
  std::string itemName;
  int price = 0;
};

struct ShopCategoryData {
  std::string categoryTag;
  std::vector<ShopItemData> items;
};

struct ShopData {
  static constexpr const char* kRelativePath = "data/shop.json";
  std::vector<ShopCategoryData> shopPanel;
};

struct DailyRewardsData {
  static constexpr const char* kRelativePath = "data/daily_rewards.json";
  static constexpr int kDays = 7;
  std::vector<int> rewardCount;  // coins of day 0..6
};

struct CustomAdData {
  std::string Title;
  std::string TagLine;
  std::string Link;
  std::string AdSprite;
};

// One of the maker's other games, offered by its own control on the main menu.
struct OtherGameData {
  std::string Title;
  std::string Link;
};

struct PromotionsData {
  static constexpr const char* kRelativePath = "data/promotions.json";
  std::string store_id;
  std::vector<CustomAdData> AllAds;
  std::string developer_id;  // the maker's page in the store ("MORE GAMES")
  std::vector<OtherGameData> OtherGames;
};

struct EconomyData {
  SpinWheelData spin;
  ShopData shop;
  DailyRewardsData daily;
  PromotionsData promotions;
};

// Throws DataError naming the file, the entry and the field.
EconomyData LoadEconomyData(const std::filesystem::path& assets);
// The start-up check: loads every file and throws what LoadEconomyData throws.
void CheckEconomyData(const std::filesystem::path& assets);

// Each file on its own, for the loader and its tests.
SpinWheelData LoadSpinWheelData(const std::string& path);
ShopData LoadShopData(const std::string& path);
DailyRewardsData LoadDailyRewardsData(const std::string& path);
PromotionsData LoadPromotionsData(const std::string& path);
