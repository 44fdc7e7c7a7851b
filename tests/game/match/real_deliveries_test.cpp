// Whole matches on the real deliveries: the computer on one side, the autopilot on the player's, every ball
// bowled, hit, run, fielded and thrown on the physics; the cricket is judged ball by ball.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ball_by_ball_checks.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/autoplay/autoplay_match.h"
#include "game/autoplay/autopilot.h"
#include "game/core/app_controller.h"
#include "game/match/match_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "store_fixture.h"

namespace {

using Check = BallByBallChecks::Check;

// Plays one full match per mode from a fixed seed and reports what the ball-by-ball checks found.
// The installation, log and world are created anew inside the loop, so the cases don't share them.
TEST(RealDeliveryMatches, EveryModePlaysToItsResultWithTheAutopilot) {
  const GameData data = LoadGameData(VELMORA_SOURCE_ASSETS);
  struct Case {
    int mode;
    int overs;
    std::uint64_t seed;
    int challenge;  // -1: none
  };
  const Case cases[] = {{GameMode::QuickPlay, 2, 31, -1},
                        {GameMode::Tournament, 2, 32, -1},
                        {GameMode::BeatYourBest, 2, 33, -1},
                        {GameMode::Challenge, 2, 34, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " seed " << c.seed);
    FreshInstallation installation(c.seed);
    engine::Log::Capture log;
    engine::World world;
    RegisterGameScenes(world, data);
    world.LoadSceneNow(SceneNumber::Splash);
    if (c.challenge >= 0) {
      ASSERT_TRUE(data.challenges.ApplyToAppState(c.challenge));
    }

    AutoplaySetup setup;
    setup.mode = c.mode;
    // A challenge takes its overs from AppController, so they must be read after ApplyToAppState()
    // above; the overs in its table row are not used.
    setup.overs = c.challenge >= 0 ? AppController::overs : c.overs;
    setup.seed = c.seed;
    setup.t1 = 2;
    setup.t2 = 5;
    // Filled in by the prepare callback below, which captures it by reference. It has to outlive
    // PlayWholeMatch(), and it is null until the callback has run.
    BallByBallChecks* checks = nullptr;
    setup.prepare = [&](engine::World& w, MatchManager& m) {
      checks = &w.CreateObject("checks").AddComponent<BallByBallChecks>(
          m, log, c.mode == GameMode::BeatYourBest ? 1 : 10);
    };
    MatchManager* match = PlayWholeMatch(world, setup);
    ASSERT_NE(match, nullptr) << "the result panel never opened";
    // Gives the match 60 more frames after its result before the checks are closed.
    world.RunFrames(60, setup.frame_time);
    checks->Finish();
    // Each finding becomes a failure of its own, so one run lists them all.
    for (const BallByBallChecks::Finding& f : checks->findings()) {
      ADD_FAILURE() << BallByBallChecks::Name(f.check) << ": " << f.text;
    }
    // Without this, a match that ended before a legal ball could pass simply for having nothing to
    // check.
    EXPECT_GT(match->_battingScoreCard1->LegalBalls(), 0);
  }
}

}  // namespace
