/*
 * Reads the economy's JSON files into plain structs and rejects a file that breaks a rule, naming
 * the path and the place in it. Each loader runs inside Guarded, which reads the file and passes
 * on its root; JsonFields then checks the fields and their ranges. Position carries meaning in the
 * shop and the gift calendar, so ids and category tags must match their place in the list.
 * RejectUnknown follows the last read of an object's fields. LoadEconomyData runs the loaders in
 * turn, and the first exception ends the whole load.
 */
#include "game/economy/economy_data.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "game/core/json_fields.h"
#include "game/core/prefs_keys.h"

namespace {

constexpr int kMaxAmount = 1000000;
constexpr int kMaxPrice = 10000000;
// Twelve prizes at the highest priority, kMaxAmount, add up to 12,000,000, so the int sum of
// weights in LoadSpinWheelData cannot overflow.
constexpr std::size_t kMaxPrizes = 12;
constexpr std::size_t kMaxShopItems = 20;
constexpr double kMaxIntervalMs = 7.0 * 24 * 3600 * 1000;  // a week

// Stored keys and store identifiers are read back by code and handed to the store page opener, so they hold
// only letters, digits, '_' and '.'.
bool IsPlainName(std::string_view text, bool dots) {
  if (text.empty() || text.size() > 100) return false;
  // The parameter is unsigned char because std::isalnum is undefined for negative values, which
  // bytes outside ASCII would be in a signed char. "bat_2" passes either way, "bat.2" only with
  // dots set.
  return std::all_of(text.begin(), text.end(), [dots](unsigned char c) {
    return std::isalnum(c) || c == '_' || (dots && c == '.');
  });
}

// A bad name is reported against its field and never repaired, so a typing error in the data
// cannot turn into a different key.
std::string PlainName(const JsonFields& e, std::string_view field, bool dots) {
  std::string text = e.String(field);
  if (!IsPlainName(text, dots)) {
    e.Fail(field, JsonFields::Shown(text) + " may hold only letters, digits, '_'" + (dots ? " and '.'" : ""));
  }
  return text;
}

// Turns an exception of the JSON library, whether from the reading or from the callback, into a
// DataError that starts with the path. Other exceptions, among them a DataError already thrown,
// pass through unchanged.
template <typename F>
auto Guarded(const std::string& path, F&& read) {
  try {
    return read(ReadJsonFile(path));
  } catch (const nlohmann::json::exception& e) {
    throw DataError(path + ": " + e.what());
  }
}

// Both limits are inclusive. Thirteen prizes on the wheel give "13 entries, expected 2 to 12";
// equal limits are worded as "exactly".
void RequireCount(const JsonFields& top, std::string_view field, std::size_t count, std::size_t min,
                  std::size_t max) {
  if (count < min || count > max) {
    top.Fail(field, std::to_string(count) + " entries, expected " +
                        (min == max ? "exactly " + std::to_string(min)
                                    : std::to_string(min) + " to " + std::to_string(max)));
  }
}

}  // namespace

SpinWheelData LoadSpinWheelData(const std::string& path) {
  return Guarded(path, [&path](const nlohmann::json& root) {
    const JsonFields top(root, path, "top level");
    SpinWheelData d;
    // The upper limit is 604,800,000 ms. A float of that size moves in steps of 64 ms, so long
    // intervals are slightly rounded.
    d.TimeToOpen = static_cast<float>(top.Number("TimeToOpen", 1.0, kMaxIntervalMs));
    const auto& curves = top.Array("animationCurves");
    RequireCount(top, "animationCurves", curves.size(), 1, 32);
    for (std::size_t i = 0; i < curves.size(); ++i) {
      const std::string field = "animationCurves[" + std::to_string(i) + "]";
      // Tested before get, so the message names the entry instead of being the library's general
      // type error.
      if (!curves[i].is_string()) top.Fail(field, "expected an easing name");
      const auto ease = engine::EaseFromName(curves[i].get<std::string>());
      // Fail has to leave by throwing, because the next line dereferences ease.
      if (!ease) top.Fail(field, "unknown easing " + JsonFields::Shown(curves[i].get<std::string>()));
      d.animationCurves.push_back(*ease);
    }
    const auto& list = top.Array("prize");
    RequireCount(top, "prize", list.size(), 2, kMaxPrizes);
    int weight = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const JsonFields e(list[i], path, "prize " + std::to_string(i));
      RG_Reward r;
      r._name = e.String("_name");
      r.value = e.Int("value", 0, kMaxAmount);
      r._sp = e.String("_sp");
      r.addValue = e.Bool("addValue");
      r.prefsValue = PlainName(e, "prefsValue", false);
      r.priority = e.Int("priority", 0, kMaxAmount);
      // Comes after the reads of this prize, so that a misspelled or leftover field is reported
      // instead of being ignored.
      e.RejectUnknown();
      weight += r.priority;
      d.prize.push_back(std::move(r));
    }
    // Single zeros are accepted: priorities 0, 3 and 1 sum to 4 and pass. Only a list of nothing
    // but zeros is refused.
    if (weight == 0) top.Fail("prize", "every priority is 0, so no prize could ever be drawn");
    top.RejectUnknown();
    return d;
  });
}

ShopData LoadShopData(const std::string& path) {
  return Guarded(path, [&path](const nlohmann::json& root) {
    const JsonFields top(root, path, "top level");
    const std::string_view tags[] = {PrefsKeys::ShopBat, PrefsKeys::ShopUmpires, PrefsKeys::ShopWickets};
    const auto& pages = top.Array("shopPanel");
    // Must come before the loop, which uses the page's position as an index into tags.
    RequireCount(top, "shopPanel", pages.size(), std::size(tags), std::size(tags));
    ShopData d;
    for (std::size_t c = 0; c < pages.size(); ++c) {
      const JsonFields page(pages[c], path, "category " + std::to_string(c));
      ShopCategoryData cat;
      cat.categoryTag = page.String("categoryTag");
      if (cat.categoryTag != tags[c]) {
        page.Fail("categoryTag", JsonFields::Shown(cat.categoryTag) + ", expected \"" + std::string(tags[c]) + "\"");
      }
      const auto& items = page.Array("items");
      RequireCount(page, "items", items.size(), 1, kMaxShopItems);
      for (std::size_t i = 0; i < items.size(); ++i) {
        const JsonFields e(items[i], path, "category " + std::to_string(c) + " \"" + cat.categoryTag + "\" item " +
                                               std::to_string(i));
        ShopItemData item;
        item.id = e.Int("id", 0, static_cast<int>(kMaxShopItems) - 1);
        // The second item must carry id 1, for example, so an id and an index into items mean the
        // same thing. The lower limit of 0 above keeps the cast from wrapping a negative id.
        if (static_cast<std::size_t>(item.id) != i) {
          e.Fail("id", std::to_string(item.id) + " differs from its place in the list, " + std::to_string(i));
        }
        item.itemName = e.String("itemName");
        item.price = e.Int("price", 0, kMaxPrice);
        e.RejectUnknown();
        cat.items.push_back(std::move(item));
      }
      page.RejectUnknown();
      d.shopPanel.push_back(std::move(cat));
    }
    top.RejectUnknown();
    return d;
  });
}

DailyRewardsData LoadDailyRewardsData(const std::string& path) {
  return Guarded(path, [&path](const nlohmann::json& root) {
    const JsonFields top(root, path, "top level");
    const auto& days = top.Array("_dailyRewards");
    RequireCount(top, "_dailyRewards", days.size(), DailyRewardsData::kDays, DailyRewardsData::kDays);
    DailyRewardsData d;
    for (std::size_t i = 0; i < days.size(); ++i) {
      // Messages count days from 1 while ids count from 0: the third entry is "day 3" and must
      // have id 2.
      const JsonFields e(days[i], path, "day " + std::to_string(i + 1));
      const int id = e.Int("id", 0, DailyRewardsData::kDays - 1);
      if (static_cast<std::size_t>(id) != i) {
        e.Fail("id", std::to_string(id) + " differs from its place in the list, " + std::to_string(i));
      }
      // Only the coins are kept; the day is the position in rewardCount, which the id check has
      // just confirmed. A day without coins is refused.
      d.rewardCount.push_back(e.Int("rewardCount", 1, kMaxAmount));
      e.RejectUnknown();
    }
    top.RejectUnknown();
    return d;
  });
}

PromotionsData LoadPromotionsData(const std::string& path) {
  return Guarded(path, [&path](const nlohmann::json& root) {
    const JsonFields top(root, path, "top level");
    PromotionsData d;
    d.store_id = PlainName(top, "store_id", true);
    const auto& ads = top.Array("AllAds");
    RequireCount(top, "AllAds", ads.size(), 1, 32);
    for (std::size_t i = 0; i < ads.size(); ++i) {
      const JsonFields e(ads[i], path, "promotion " + std::to_string(i));
      CustomAdData ad;
      ad.Title = e.String("Title");
      ad.TagLine = e.String("TagLine");
      ad.Link = PlainName(e, "Link", true);
      ad.AdSprite = e.String("AdSprite");
      e.RejectUnknown();
      d.AllAds.push_back(std::move(ad));
    }
    d.developer_id = PlainName(top, "developer_id", true);
    const auto& games = top.Array("OtherGames");
    RequireCount(top, "OtherGames", games.size(), 1, 8);
    for (std::size_t i = 0; i < games.size(); ++i) {
      const JsonFields e(games[i], path, "other game " + std::to_string(i));
      // Braced initializers are evaluated from left to right, so Title is read before Link, and
      // both before RejectUnknown.
      d.OtherGames.push_back({e.String("Title"), PlainName(e, "Link", true)});
      e.RejectUnknown();
    }
    // Has to wait until here because store_id, developer_id and the two lists are read at
    // different points above.
    top.RejectUnknown();
    return d;
  });
}

EconomyData LoadEconomyData(const std::filesystem::path& assets) {
  EconomyData d;
  d.spin = LoadSpinWheelData((assets / SpinWheelData::kRelativePath).string());
  d.shop = LoadShopData((assets / ShopData::kRelativePath).string());
  d.daily = LoadDailyRewardsData((assets / DailyRewardsData::kRelativePath).string());
  d.promotions = LoadPromotionsData((assets / PromotionsData::kRelativePath).string());
  return d;
}

// The result is dropped: returning without an exception is the whole answer, and the rules are
// exactly those of a real load.
void CheckEconomyData(const std::filesystem::path& assets) { (void)LoadEconomyData(assets); }
