// Whole runs from the splash through the shipped menu, played by the program through the controls a person
// presses, with what each mode stores; and the first loading screen with no network.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/platform_system.h"
#include "engine/ui/text.h"
#include "game/autoplay/menu_autopilot.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/menus/loading_screen.h"
#include "game/menus/main_menu_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/match/store_fixture.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_game_data.h"

namespace {
// Drives complete worlds from the splash scene with the network reported as unreachable, then
// reads the key-value store to see what was left behind. The first test only waits for the menu;
// the others attach an autopilot, set its mode and amount of play, and step until its callback
// reports the end. The coin checks start from this balance, so a prize shows up as a difference
// from it. A run has to finish in the menu scene as well as report success.
constexpr int kStartingCoins = 500;

// The log capture is declared before the world, so it is still there while the world is torn down.
// The network is replaced before the splash loads, because the loading screen starts its work in
// that scene.
class MenuRun : public FreshInstall {
 protected:
  MenuRun() {
    world.GetSystem<engine::PlatformSystem>().SetNetwork(
        std::make_unique<engine::FixedNetworkReachability>(engine::Reachability::NotReachable));
    RegisterGameScenes(world, ShippedGameData());
    world.LoadSceneNow(SceneNumber::Splash);
  }
  engine::Log::Capture log;
  engine::World world;
};

TEST_F(MenuRun, WithNoNetworkTheSplashBarRunsToTheEndAndTheMenuComesIn) {
  std::string last_text;
  // The text is copied on each look while the splash is still current, since the loading screen
  // goes with its scene. When the scene changes, last_text holds the final reading seen.
  const auto menu_up = [&] {
    if (world.current_scene().index() != SceneNumber::Splash) return true;
    for (engine::SceneObject* root : world.current_scene().roots()) {
      if (auto* l = root->GetComponentInChildren<Loading>(true); l && l->loadingText) last_text = l->loadingText->text();
    }
    return false;
  };
  // The two seconds are only a cut-off for a stuck splash; the stricter limit of one second is
  // checked below on unscaled time.
  ASSERT_TRUE(world.RunUntil(menu_up, 2.0f, 1.0f / 60.0f)) << "the menu did not come in; the bar read " << last_text;
  EXPECT_EQ(world.current_scene().index(), SceneNumber::Menu);
  EXPECT_EQ(last_text, "Loading: 100.0%");
  EXPECT_LT(world.time().unscaled_time, 1.0) << "the menu is up within a second of game time";
}

TEST_F(MenuRun, EachModeIsPlayedFromTheSplashAndHomeWithTheGamesOwnStoredEffects) {
  struct Case {
    int mode;
    bool counts_result;  // "mWon"/"mLost"
  };
  for (const Case c : {Case{GameMode::BeatYourBest, false}, Case{GameMode::Challenge, false}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    // Each mode gets its own store and its own world, so the prize of the first run cannot leak
    // into the balance checked after the second. The fixture's world is not stepped in this test.
    FreshInstallation fresh;
    engine::World w;
    w.GetSystem<engine::PlatformSystem>().SetNetwork(
        std::make_unique<engine::FixedNetworkReachability>(engine::Reachability::NotReachable));
    RegisterGameScenes(w, ShippedGameData());
    w.LoadSceneNow(SceneNumber::Splash);
    MenuAutopilot& pilot = AttachMenuAutopilot(w);
    pilot.mode = c.mode;
    pilot.matches = 1;
    // Three states: -1 while the run goes on, 0 when the autopilot reports failure, 1 when it
    // reports success.
    int finished = -1;
    pilot.on_finished = [&finished](bool ok) { finished = ok ? 1 : 0; };
    ASSERT_TRUE(w.RunUntil([&] { return finished >= 0; }, 3600.0f, kAutopilotStep)) << "the run did not end";
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pilot.matches_played, 1);
    EXPECT_EQ(w.current_scene().index(), SceneNumber::Menu) << "the run ends back at the menu";
    EXPECT_EQ(AppController::mode, c.mode);
    engine::KeyValueStore& s = engine::KeyValueStore::Instance();
    // The sum is checked because the result itself is open: a counted match adds one to either
    // key, and these two modes must leave both at zero.
    EXPECT_EQ(s.GetInt(PrefsKeys::mWon) + s.GetInt(PrefsKeys::mLost), c.counts_result ? 1 : 0);
    // Never written, the balance is the starting one, as the coin keeper reads it.
    const int coins = s.GetInt(PrefsKeys::Coins, kStartingCoins);
    if (c.mode == GameMode::BeatYourBest) {
      EXPECT_EQ(coins, kStartingCoins + 100) << "\"BEAT YOUR BEST\" always pays its prize, and nothing is staked";
      EXPECT_TRUE(s.HasKey(PrefsKeys::ScoreToBeat));
    } else {
      const bool won = s.GetInt(PrefsKeys::challengesCompleted) == 1;
      // Winning or losing are both accepted, as long as the coins agree: a win adds the first
      // challenge's prize to 500, a loss leaves 500.
      EXPECT_EQ(coins, kStartingCoins + (won ? ShippedGameData().challenges._challengeStats[0]._prize : 0));
    }
  }
}

TEST_F(MenuRun, ATrainingPlaysBallAfterBallInTheNetsAndComesHomeWithNothingScored) {
  MenuAutopilot& pilot = AttachMenuAutopilot(world);
  pilot.mode = GameMode::Training;
  pilot.balls = 4;
  int finished = -1;
  pilot.on_finished = [&finished](bool ok) { finished = ok ? 1 : 0; };
  ASSERT_TRUE(world.RunUntil([&] { return finished >= 0; }, 600.0f, kAutopilotStep));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(pilot.balls_finished, 4);
  EXPECT_EQ(world.current_scene().index(), SceneNumber::Menu) << "home from the nets";
  EXPECT_EQ(world.time_scale(), 1.0f);
  engine::KeyValueStore& s = engine::KeyValueStore::Instance();
  EXPECT_EQ(s.GetInt(PrefsKeys::trainingPlayed), 3) << "a training was started: the suggestion never again";
  EXPECT_FALSE(s.HasKey(PrefsKeys::mBallsPlayed)) << "nothing is counted in the nets";
  EXPECT_EQ(s.GetInt(PrefsKeys::Coins), kStartingCoins);
}

}  // namespace
