#include "app/sim_match.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/autoplay/autoplay_match.h"
#include "game/autoplay/match_recorder.h"
#include "game/core/app_controller.h"
#include "game/match/match_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"

namespace app {

namespace {

// The challenge a challenge-mode match plays: the first of the list, over the run's overs.
constexpr int kSimChallenge = 0;

// The match's progress, in its scratch directory: closed and removed once the match is over. (Should the match's
// process be killed first, the run removes the directory.)
class PrivateStore {
 public:
  explicit PrivateStore(const std::string& dir) : dir_(dir) {
    engine::KeyValueStore::ResetInstance(dir_ / "progress.db");
  }
  ~PrivateStore() {
    engine::KeyValueStore::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PrivateStore(const PrivateStore&) = delete;
  PrivateStore& operator=(const PrivateStore&) = delete;

 private:
  std::filesystem::path dir_;
};

}  // namespace

double SimMatchTimeLimit(int overs) {
  // Ten minutes for the toss, the intro and the innings break, and a minute for every ball of both innings.
  return 600.0 + 2.0 * 6.0 * 60.0 * overs;
}

std::optional<MatchRecord> PlaySimMatch(const GameData& data, const SimMatchPlan& plan, std::string& error) {
  if (plan.scratch_dir.empty()) {
    error = "no scratch directory for the match's progress";
    return std::nullopt;
  }
  const PrivateStore store(plan.scratch_dir);
  const engine::Log::Capture log(true);
  std::optional<MatchRecord> record;
  {
    engine::World world;
    RegisterGameScenes(world, data);
    world.LoadSceneNow(SceneNumber::Splash);
    if (plan.mode == GameMode::Challenge && !data.challenges.ApplyToAppState(kSimChallenge)) {
      error = "the challenge list has no challenge " + std::to_string(kSimChallenge);
      return std::nullopt;
    }
    AutoplaySetup setup;
    setup.mode = plan.mode;
    setup.overs = plan.overs;
    setup.seed = plan.seed;
    setup.max_game_seconds = SimMatchTimeLimit(plan.overs);
    MatchRecorder* recorder = nullptr;
    setup.prepare = [&recorder](engine::World& w, MatchManager& match) {
      recorder = &w.CreateObject("Match recorder").AddComponent<MatchRecorder>(match);
    };
    if (PlayWholeMatch(world, setup) && recorder) {
      record = recorder->Record();
    } else {
      error = log.lines().empty() ? std::string("the match did not finish") : log.lines().back();
    }
  }
  return record;
}

}  // namespace app
