/*
 * Goes through the candidates in order of precedence: an explicit argument or a non-empty
 * VELMORA_ASSETS is returned without a look inside, while the two fallbacks must hold
 * data/teams.json.
 */
#include "app/asset_paths.h"

#include <cstdlib>
#include <system_error>

namespace app {

namespace {
bool HoldsGameData(const std::filesystem::path& dir) {
  // With an error code, a path that cannot be examined gives false instead of an exception.
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "data" / "teams.json", ec);
}
}  // namespace

std::filesystem::path FindAssetsDir(const std::string& explicit_dir, const std::filesystem::path& executable) {
  if (!explicit_dir.empty()) return explicit_dir;
  if (const char* env = std::getenv("VELMORA_ASSETS"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path beside = std::filesystem::weakly_canonical(executable, ec).parent_path() / "assets";
  if (HoldsGameData(beside)) return beside;
  const std::filesystem::path source = VELMORA_SOURCE_ASSETS;
  if (HoldsGameData(source)) return source;
  return {};
}

}  // namespace app
