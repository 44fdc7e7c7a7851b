#include "app/start_up.h"

#include <cstdio>
#include <exception>

#include "app/asset_paths.h"
#include "game/core/data_error.h"
#include "game/scenes/match_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/training_scene.h"
#include "game/sound/commentary_lines.h"

namespace app {

std::optional<GameData> LoadCheckedGameData(const std::string& explicit_dir, const std::filesystem::path& executable,
                                            const char* who) {
  const auto assets = FindAssetsDir(explicit_dir, executable);
  if (assets.empty()) {
    std::fprintf(stderr, "%s: no game data found; set VELMORA_ASSETS or pass --assets DIR\n", who);
    return std::nullopt;
  }
  // The spoken lines are built beside the executable; the commentator finds them there.
  SetCommentaryAudioDir(FindCommentaryAudio(executable));
  try {
    GameData data = LoadGameData(assets);
    // A broken layout stops the run now, not when the scene that shows it first loads.
    CheckSplashScene(data);
    CheckMenuScene(data);
    CheckMatchScene(data);
    CheckTrainingScene(data);
    return data;
  } catch (const DataError& e) {
    std::fprintf(stderr, "%s: %s\n", who, e.what());
  } catch (const std::exception& e) {  // anything the loaders did not foresee still ends with a message
    std::fprintf(stderr, "%s: cannot read the game data in '%s': %s\n", who, assets.string().c_str(), e.what());
  }
  return std::nullopt;
}

}  // namespace app
