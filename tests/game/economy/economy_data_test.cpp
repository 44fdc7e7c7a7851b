// The economy's data files: the shipped ones load, and a broken entry stops the start with the file, the
// entry and the field named.
#include "game/economy/economy_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

const std::filesystem::path kAssets = VELMORA_SOURCE_ASSETS;

TEST(EconomyData, TheShippedFilesLoad) {
  const EconomyData d = LoadEconomyData(kAssets);
  EXPECT_EQ(d.spin.prize.size(), 8u);
  EXPECT_FALSE(d.spin.animationCurves.empty());
  // An assertion that stops the test, because the next lines index into the panel and would read
  // past a shorter one.
  ASSERT_EQ(d.shop.shopPanel.size(), 3u);
  // The order matters as well as the tags: the table of broken files below shows that a category's
  // tag is checked against its position.
  EXPECT_EQ(d.shop.shopPanel[0].categoryTag, "bat");
  EXPECT_EQ(d.shop.shopPanel[2].categoryTag, "wickets");
  EXPECT_EQ(d.daily.rewardCount.size(), 7u);
  EXPECT_FALSE(d.promotions.store_id.empty());
  EXPECT_NO_THROW(CheckEconomyData(kAssets));
}

// Each case writes one broken file into a directory of its own, runs the loader that belongs to it
// and looks for the file's path and a fragment of the message in the error.
TEST(EconomyData, ABrokenEntryNamesTheFileTheEntryAndTheField) {
  // A valid prize placed first in the spin cases, so a broken one after it is entry 1 and the
  // message must count to it.
  const std::string prize = R"({"_name": "COINS", "value": 50, "_sp": "coin", "addValue": true, "prefsValue": "Coins", "priority": 100})";
  struct Case {
    const char* file;
    std::string text;
    // Only a fragment, since the path in the full message differs from run to run.
    std::string message;  // a fragment of the error
  };
  // Some values are close to valid on purpose. The price 4294967297 is 2^32 + 1 and would become 1
  // if cut to 32 bits, so it must be refused instead. The misspelt "priorty" stands beside a
  // correct "priority", so the complaint has to be about an unknown field and not a missing one.
  const Case cases[] = {
      {"spin", R"({"TimeToOpen": 1000, "animationCurves": ["out_cubic"], "prize": [)" + prize + "," +
                   R"({"_name": "X", "value": -5, "_sp": "s", "addValue": true, "prefsValue": "Xp", "priority": 1}]})",
       R"(prize 1: field "value": -5 is outside)"},
      {"spin", R"({"TimeToOpen": 1000, "animationCurves": ["wobbly"], "prize": [)" + prize + "," + prize + "]}",
       R"(field "animationCurves[0]": unknown easing "wobbly")"},
      {"spin", R"({"TimeToOpen": 1000, "animationCurves": ["linear"], "prize": [)" + prize + "," +
                   R"({"_name": "X", "value": 5, "_sp": "s", "addValue": true, "prefsValue": "rm -rf", "priority": 1}]})",
       R"(prize 1: field "prefsValue")"},
      {"spin", R"({"TimeToOpen": 1000, "animationCurves": ["linear"], "prize": [)" + prize + "," +
                   R"({"_name": "X", "value": 5, "_sp": "s", "addValue": true, "prefsValue": "Xp", "priority": 1, "priorty": 1}]})",
       R"(prize 1: field "priorty": unknown field)"},
      {"shop", R"({"shopPanel": [{"categoryTag": "bat", "items": [{"id": 0, "itemName": "A", "price": 0}]},
                                 {"categoryTag": "umpire", "items": [{"id": 0, "itemName": "A", "price": 0}]},
                                 {"categoryTag": "wickets", "items": [{"id": 0, "itemName": "A", "price": 0}]}]})",
       R"(category 1: field "categoryTag": "umpire", expected "umpires")"},
      {"shop", R"({"shopPanel": [{"categoryTag": "bat", "items": [{"id": 0, "itemName": "A", "price": 0},
                                                                  {"id": 1, "itemName": "B", "price": 4294967297}]},
                                 {"categoryTag": "umpires", "items": [{"id": 0, "itemName": "A", "price": 0}]},
                                 {"categoryTag": "wickets", "items": [{"id": 0, "itemName": "A", "price": 0}]}]})",
       R"(category 0 "bat" item 1: field "price")"},
      {"daily", R"({"_dailyRewards": [{"id": 0, "rewardCount": 100}]})", R"(field "_dailyRewards": 1 entries, expected exactly 7)"},
      {"promotions", R"({"store_id": "app.velmora", "AllAds": [{"Title": "T", "TagLine": "L", "Link": "x;reboot", "AdSprite": "s"}]})",
       R"(promotion 0: field "Link")"},
      {"promotions", R"({"store_id": "app.velmora", "AllAds": [{"Title": "T", "TagLine": "L", "Link": "a.b", "AdSprite": "s"}],
                         "developer_id": "maker", "OtherGames": [{"Title": "G", "Link": "a b"}]})",
       R"(other game 0: field "Link")"},
  };
  for (const Case& c : cases) {
    // The cases have no names, so the expected fragment tells which one failed.
    SCOPED_TRACE(c.message);
    TempDir dir;
    const std::filesystem::path path = dir.path() / (std::string(c.file) + ".json");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a loader opens the file.
    std::ofstream(path) << c.text;
    try {
      const std::string p = path.string();
      // The name in the case picks the loader; the four comparisons exclude each other, so one
      // loader runs per case.
      if (std::string(c.file) == "spin") LoadSpinWheelData(p);
      if (std::string(c.file) == "shop") LoadShopData(p);
      if (std::string(c.file) == "daily") LoadDailyRewardsData(p);
      if (std::string(c.file) == "promotions") LoadPromotionsData(p);
      // Reached only when the loader returned without throwing. It records the failure and lets
      // the remaining cases run.
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      const std::string what = e.what();
      // Path and fragment are searched separately, which leaves the wording between them free; the
      // whole message is printed when either is absent.
      EXPECT_NE(what.find(path.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

}  // namespace
