// The executable playing itself from the splash through the menu, as a script or CI runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "tests/support/temp_dir.h"
#include "velmora_process.h"

namespace {

constexpr int kStartingCoins = 500;
constexpr int kStake = 100;  // the stake picker's start tier
constexpr int kExitFailed = 1;

TEST(VelmoraAutoplay, TwoQuickMatchesFromAFreshInstallCountTheirResultsAndTheirCoins) {
  TempDir data;
  const ProcessResult r = RunVelmora({"--headless", "--autoplay", "--mode", "0", "--autoplay-matches", "2", "--seed",
                                      "11", "--data-dir", data.path().string()},
                                     {"VELMORA_ASSETS", "VELMORA_DATA_DIR"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  engine::KeyValueStore store(data.path() / "progress.db");
  const int won = store.GetInt(PrefsKeys::mWon);
  EXPECT_EQ(won + store.GetInt(PrefsKeys::mLost), 2);
  // Each match stakes from the balance and a win pays twice the stake.
  EXPECT_EQ(store.GetInt(PrefsKeys::Coins, -1), kStartingCoins - 2 * kStake + won * 2 * kStake);
  EXPECT_EQ(store.GetInt(PrefsKeys::trainingPlayed), 3) << "three menu starts, the suggestion at each";
}

TEST(VelmoraAutoplay, AModeTheMenuCannotReachYetEndsTheRunWithTheReason) {
  TempDir data;
  const ProcessResult r = RunVelmora({"--headless", "--autoplay", "--mode", "3", "--frames", "20000"},
                                     {"VELMORA_ASSETS", "VELMORA_DATA_DIR=" + data.path().string()});
  EXPECT_EQ(r.exit_code, kExitFailed);
  EXPECT_NE(r.err.find("the training nets are not in this version of the game"), std::string::npos) << r.err;
}

}  // namespace
