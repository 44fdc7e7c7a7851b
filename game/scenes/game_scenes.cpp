#include "game/scenes/game_scenes.h"

#include "engine/store/key_value_store.h"
#include "game/core/app_controller.h"
#include "game/scenes/match_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/training_scene.h"

namespace {

// Leaving a scene is where its writes are all made: the store's log goes into its file before the next scene
// is built, so it never grows with the length of a run.
engine::World::SceneBuilder LeavingTheLastScene(void (*build)(engine::World&, const GameData&), const GameData& data) {
  return [build, &data](engine::World& w, engine::Scene&) {
    engine::KeyValueStore::Instance().Checkpoint();
    build(w, data);
  };
}

}  // namespace

void RegisterGameScenes(engine::World& world, const GameData& data) {
  RegisterSplashScene(world, data);
  world.RegisterScene(SceneNumber::Menu, "menu", LeavingTheLastScene(&BuildMenuScene, data));
  world.RegisterScene(SceneNumber::Match, "match", LeavingTheLastScene(&BuildMatchScene, data));
  world.RegisterScene(SceneNumber::Training, "training", LeavingTheLastScene(&BuildTrainingScene, data));
}
