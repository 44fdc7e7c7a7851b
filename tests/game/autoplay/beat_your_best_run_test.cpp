// "BEAT YOUR BEST" from the menu to the end of its innings: the running total is stored ball by ball, but the
// best to beat moves only once the match is over, and only when the innings reached it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/network_reachability.h"
#include "engine/platform/platform_system.h"
#include "game/autoplay/menu_autopilot.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/match/match_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/match/store_fixture.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_game_data.h"

namespace {

// Plays the mode twice through the real scenes, against a stored best of 0 and of 900, and watches
// the key-value store while the innings runs. The condition handed to RunUntil does the watching:
// with the match scene up and the innings open, it compares the stored best with the starting one
// and counts the looks that find a running total above zero. The autopilot's callback then ends
// the run, and the final total decides which best has to be stored.
TEST(BeatYourBestRun, TheBestToBeatMovesOnlyAtTheEndOfItsOwnMatch) {
  engine::Log::Capture log;
  for (const int best : {0, 900}) {
    SCOPED_TRACE("stored best " + std::to_string(best));
    FreshInstallation fresh;
    engine::KeyValueStore& s = engine::KeyValueStore::Instance();
    // Stored before the world exists, so the splash, the menu and the match all start from this
    // best.
    s.SetInt(PrefsKeys::ScoreToBeat, best);
    s.Flush();
    engine::World world;
    world.GetSystem<engine::PlatformSystem>().SetNetwork(
        std::make_unique<engine::FixedNetworkReachability>(engine::Reachability::NotReachable));
    RegisterGameScenes(world, ShippedGameData());
    world.LoadSceneNow(SceneNumber::Splash);
    MenuAutopilot& pilot = AttachMenuAutopilot(world);
    pilot.mode = GameMode::BeatYourBest;
    int finished = -1;
    pilot.on_finished = [&finished](bool ok) { finished = ok ? 1 : 0; };
    int running_totals = 0;
    bool moved_early = false;
    const auto watch = [&] {
      if (world.current_scene().index() == SceneNumber::Match) {
        MatchManager* match = nullptr;
        for (engine::SceneObject* root : world.current_scene().roots()) {
          if (!match) match = root->GetComponentInChildren<MatchManager>(true);
        }
        // Once the end box shows, the best may move, so later looks are left out of the
        // early-change check.
        const bool over = match && match->MatchEndBox && match->MatchEndBox->active_in_hierarchy();
        if (!over && match && match->InningCompleted == false) {
          if (s.GetInt(PrefsKeys::ScoreToBeat) != best) moved_early = true;
          if (s.GetInt(PrefsKeys::BeatYourBestScore) > 0) ++running_totals;
        }
      }
      return finished >= 0;
    };
    ASSERT_TRUE(world.RunUntil(watch, 3600.0f, kAutopilotStep)) << "the run did not end";
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(moved_early) << "the best to beat changed during the innings";
    const int total = s.GetInt(PrefsKeys::BeatYourBestScore);
    if (total > 0) {
      EXPECT_GT(running_totals, 0) << "the running total is stored during the innings";
    }
    // Equalling counts as reaching: against 900 a total of 40 must leave 900 stored, while 900 or
    // more replaces it.
    EXPECT_EQ(s.GetInt(PrefsKeys::ScoreToBeat), total >= best ? total : best) << "innings total " << total;
  }
}

}  // namespace
