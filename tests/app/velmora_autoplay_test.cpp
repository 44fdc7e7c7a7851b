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

// Who wins is left open; only the bookkeeping is checked. From 500 coins and two stakes of 100, no
// win leaves 300, one leaves 500 and two leave 700.
TEST(VelmoraAutoplay, TwoQuickMatchesFromAFreshInstallCountTheirResultsAndTheirCoins) {
  TempDir data;
  // A bare name in the environment list drops that variable, so the runner's own settings cannot
  // interfere and --data-dir alone decides where progress is kept.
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

TEST(VelmoraAutoplay, ABalanceBelowThePickersStakeStakesOnlyWhatItHolds) {
  // 50 coins: the picker's start tier of 100 is more than the balance, so the match is staked at 50.
  TempDir data;
  {
    // The inner block closes this store before the executable opens the same file.
    engine::KeyValueStore store(data.path() / "progress.db");
    store.SetInt(PrefsKeys::Coins, 50);
    store.SetInt(PrefsKeys::firstTimeUpdate, 1);
  }
  const ProcessResult r = RunVelmora({"--headless", "--autoplay", "--mode", "0", "--autoplay-matches", "1", "--overs",
                                      "1", "--seed", "11", "--data-dir", data.path().string()},
                                     {"VELMORA_ASSETS", "VELMORA_DATA_DIR"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  engine::KeyValueStore store(data.path() / "progress.db");
  // A win leaves 50 - 50 + 2 * 50 = 100 coins and a loss leaves 0. The default of -1 in the
  // balance check below keeps a missing key from passing as a balance of 0.
  const int won = store.GetInt(PrefsKeys::mWon);
  EXPECT_EQ(won + store.GetInt(PrefsKeys::mLost), 1);
  EXPECT_EQ(store.GetInt(PrefsKeys::Coins, -1), won * 100) << "the 50 staked is taken; a win pays twice it";
}

TEST(VelmoraAutoplay, TrainingPlaysItsBallsInTheNetsAndComesHomeWithNothingScored) {
  // Type 0 is batting and 1 is bowling, and each has a fresh data directory, so neither sees what
  // the other stored.
  for (const char* type : {"0", "1"}) {
    SCOPED_TRACE(std::string("training ") + type);
    TempDir data;
    // The data directory is given through the environment here, not by --data-dir as in the tests
    // above, and --frames puts a bound on the run.
    const ProcessResult r = RunVelmora({"--headless", "--autoplay", "--mode", "3", "--training", type,
                                        "--autoplay-balls", "3", "--seed", "2", "--frames", "20000"},
                                       {"VELMORA_ASSETS", "VELMORA_DATA_DIR=" + data.path().string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Both streams are joined, so the line may appear on either.
    const std::string all = r.out + r.err;
    EXPECT_NE(all.find(std::string("autoplay: 3 balls of ") + (type[0] == '0' ? "batting" : "bowling") + " training"),
              std::string::npos)
        << all;
    engine::KeyValueStore store(data.path() / "progress.db");
    EXPECT_EQ(store.GetInt(PrefsKeys::trainingPlayed), 3) << "a training started: no suggestion again";
    // Asks for the key itself, not for a value of 0: training must not even write the counter.
    EXPECT_FALSE(store.HasKey(PrefsKeys::mBallsPlayed)) << "nothing is counted in the nets";
    EXPECT_EQ(store.GetInt(PrefsKeys::Coins, -1), kStartingCoins);
  }
}

}  // namespace
