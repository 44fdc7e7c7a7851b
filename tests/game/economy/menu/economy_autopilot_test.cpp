// A whole run from the splash with the economy's errands: the program claims the day's gift, spins the free
// spin, buys what it can afford and plays its matches through the controls a person presses, and the coins it
// ends with are the starting balance plus every prize and reward minus every stake and price the log lists.
#include "game/autoplay/economy_autopilot.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/platform_system.h"
#include "engine/store/key_value_store.h"
#include "game/autoplay/menu_autopilot.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/economy/ads_manager.h"
#include "game/economy/custom_ads_panel.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/menu_scene.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_game_data.h"
#include "tests/support/temp_dir.h"

namespace {

// The menu scene as the game builds it, the economy's panels among its own.
void RegisterMenu(engine::World& world, const GameData& data) {
  world.RegisterScene(SceneNumber::Menu, "menu",
                      [&data](engine::World& w, engine::Scene&) { BuildMenuScene(w, data); });
}

class EconomyRun : public ::testing::Test {
 protected:
  EconomyRun() {
    engine::KeyValueStore::ResetInstance(dir_.path() / "progress.db");
    AppController::ResetForTesting();
    AdsManager::ResetStatics();
    CustomAdsPanel::AdShown = 0;
    engine::Random::Global().Seed(11);
    const std::uint64_t start = engine::Clock::ToTicks(engine::DateTime{2026, 6, 1, 18, 0, 0});
    engine::Clock::SetSource([this, start] {
      return start + static_cast<std::uint64_t>(world.time().unscaled_time * engine::Clock::kTicksPerSecond);
    });
  }
  ~EconomyRun() override {
    engine::Clock::SetSource({});
    AppController::ResetForTesting();
    AdsManager::ResetStatics();
    CustomAdsPanel::AdShown = 0;
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
  }

 private:
  TempDir dir_;

 protected:
  engine::Log::Capture log;
  engine::World world;
};

TEST_F(EconomyRun, ThreeMatchesWithTheDailyGiftAndAFreeSpinBalanceToTheCoin) {
  world.GetSystem<engine::PlatformSystem>().SetNetwork(
      std::make_unique<engine::FixedNetworkReachability>(engine::Reachability::NotReachable));
  RegisterGameScenes(world, ShippedGameData());
  RegisterMenu(world, ShippedGameData());
  world.LoadSceneNow(SceneNumber::Splash);
  MenuAutopilot& pilot = AttachMenuAutopilot(world);
  pilot.mode = GameMode::QuickPlay;
  pilot.matches = 3;
  int finished = -1;
  pilot.on_finished = [&finished](bool ok) { finished = ok ? 1 : 0; };
  EconomyAutopilot& economy = AttachEconomyAutopilot(world, pilot);
  ASSERT_TRUE(world.RunUntil([&] { return finished >= 0; }, 3 * 3600.0f, kAutopilotStep)) << "the run did not end";
  ASSERT_EQ(finished, 1);
  EXPECT_EQ(pilot.matches_played, 3);
  EXPECT_EQ(economy.gifts_claimed, 1) << "one gift in a day";
  EXPECT_EQ(economy.spins, 1) << "one free spin in the interval";
  EXPECT_TRUE(log.Contains("economy: claimed day 1 of the daily calendar"));

  // The log's own account: every prize, reward, stake and price, summed.
  long sum = 0;
  long starting = -1;
  int stakes = 0;
  for (const std::string& line : log.lines()) {
    const std::size_t at = line.find("economy: ");
    if (at == std::string::npos) continue;
    std::istringstream words(line.substr(at + 9));
    std::string kind, amount;
    words >> kind >> amount;
    if (kind == "starting") {
      words >> amount;
      starting = std::stol(amount);
      continue;
    }
    const int sign = kind == "prize" || kind == "reward" ? 1 : (kind == "stake" || kind == "price" ? -1 : 0);
    if (sign == 0 || amount.empty() || !std::isdigit(static_cast<unsigned char>(amount[0]))) continue;
    sum += sign * std::stol(amount);
    stakes += kind == "stake";
  }
  ASSERT_GE(starting, 0);
  EXPECT_GE(stakes, 1) << "the quick matches take their stakes";
  const int balance = engine::KeyValueStore::Instance().GetInt(PrefsKeys::Coins, -1);
  EXPECT_EQ(balance, starting + sum);
  EXPECT_EQ(balance, economy.Expected());
  EXPECT_TRUE(economy.ledger_ok);
  if (HasFailure() || std::getenv("VELMORA_SHOW_LEDGER")) {
    for (const std::string& line : log.lines()) {
      if (line.find("economy:") != std::string::npos) std::printf("%s\n", line.c_str());
    }
  }
}

}  // namespace
