// The autopilot plays the player's side of whole matches through the screen's controls: taps go through the
// engine's input and the UI's routing, so a control it cannot see it cannot press.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/simulated_ad_backend.h"
#include "game/autoplay/autoplay_match.h"
#include "game/autoplay/autopilot.h"
#include "game/core/app_controller.h"
#include "game/match/match_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/match_scene.h"
#include "game/scoring/batting_scorecard.h"
#include "scripted_delivery_source.h"
#include "store_fixture.h"

namespace {

TEST(Autopilot, PlaysEveryModeToItsResultThroughTheControls) {
  // Loaded once and used by all three cases, while the installation and the world are made new for
  // each.
  const GameData data = LoadGameData(VELMORA_SOURCE_ASSETS);
  struct Case {
    int mode;
    int overs;
    std::uint64_t seed;
  };
  const Case cases[] = {{GameMode::QuickPlay, 2, 3}, {GameMode::Tournament, 2, 4}, {GameMode::BeatYourBest, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " seed " << c.seed);
    // Declared before the world, so it is destroyed after it. The same seed also goes to the
    // autoplay setup and the delivery source, which ties every seeded part of a case to one
    // number.
    FreshInstallation installation(c.seed);
    engine::World world;
    engine::SimulatedAdSettings ads;
    // Short but not zero: the advertisements still have to initialise, load and close, without
    // taking up much of the match.
    ads.initialize_delay = 0.1;
    ads.load_delay = 0.2;
    ads.show_duration = 0.5;
    world.GetSystem<engine::PlatformSystem>().ads().SetBackend(std::make_unique<engine::SimulatedAdBackend>(ads));
    RegisterGameScenes(world, data);
    world.LoadSceneNow(SceneNumber::Splash);

    AutoplaySetup setup;
    setup.mode = c.mode;
    setup.overs = c.overs;
    setup.t1 = 2;
    setup.t2 = 5;
    setup.seed = c.seed;
    setup.frame_time = 1.0f / 30.0f;
    // At 30 frames a second this allows 120,000 frames before the match is given up and the
    // pointer below is null.
    setup.max_game_seconds = 4000.0;
    setup.prepare = [&](engine::World& w, MatchManager&) {
      UseStandInDeliveries(w);
      w.CreateObject("delivery source").AddComponent<ScriptedDeliverySource>(c.seed);
    };
    MatchManager* match = PlayWholeMatch(world, setup);
    ASSERT_NE(match, nullptr) << "the result panel never opened";
    const Autopilot* pilot = nullptr;
    // Searches the scene the match ended in, inactive objects included, and keeps the first
    // autopilot it finds.
    for (engine::SceneObject* root : world.current_scene().roots()) {
      if (!pilot) pilot = root->GetComponentInChildren<Autopilot>(true);
    }
    ASSERT_NE(pilot, nullptr);
    EXPECT_GT(pilot->taps, 2) << "the start, the intro and the cards at least";
    EXPECT_GT(match->_battingScoreCard1->LegalBalls(), 0);
  }
}

}  // namespace
