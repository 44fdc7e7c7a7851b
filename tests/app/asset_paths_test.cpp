/*
 * Checks which assets directory wins when several are available, by building a small install in a
 * temporary directory and taking the sources away one at a time, from strongest to weakest.
 */
#include "app/asset_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears VELMORA_ASSETS for one test and puts the runner's value back afterwards.
class ScopedAssetsVariable {
 public:
  explicit ScopedAssetsVariable(const char* value) {
    // The value is copied before the variable changes, because the pointer from getenv may not
    // stay valid after setenv or unsetenv.
    if (const char* old = getenv("VELMORA_ASSETS")) old_ = old;
    if (value) {
      setenv("VELMORA_ASSETS", value, 1);
    } else {
      unsetenv("VELMORA_ASSETS");
    }
  }
  ~ScopedAssetsVariable() {
    // An empty optional means the variable did not exist, which is not the same as existing with
    // an empty value, so it is removed again.
    if (old_) {
      setenv("VELMORA_ASSETS", old_->c_str(), 1);
    } else {
      unsetenv("VELMORA_ASSETS");
    }
  }

 private:
  std::optional<std::string> old_;
};

// An installed game: bin/velmora with (or without) its data in bin/assets.
struct Install {
  TempDir root;
  fs::path executable() const { return root.path() / "bin" / "velmora"; }
  fs::path beside() const { return root.path() / "bin" / "assets"; }
  void AddData() const {
    fs::create_directories(beside() / "data");
    std::ofstream(beside() / "data" / "teams.json") << "{}";
  }
};

TEST(AssetPaths, AnExplicitChoiceThenTheVariableThenBesideTheExecutableThenTheSourceTree) {
  Install install;
  install.AddData();
  {
    // The inner block puts the variable back before the second guard clears it. Both paths are
    // expected back exactly as given, though the test creates neither.
    ScopedAssetsVariable var("/from/variable");
    EXPECT_EQ(app::FindAssetsDir("/from/option", install.executable()), fs::path("/from/option"));
    EXPECT_EQ(app::FindAssetsDir("", install.executable()), fs::path("/from/variable"));
  }
  ScopedAssetsVariable var(nullptr);
  EXPECT_EQ(app::FindAssetsDir("", install.executable()), install.beside());
  // Only data/ goes and assets/ itself stays, so the lookup has to look inside the directory to
  // pass it over.
  fs::remove_all(install.beside() / "data");
  EXPECT_EQ(app::FindAssetsDir("", install.executable()), fs::path(VELMORA_SOURCE_ASSETS))
      << "assets/ without the team data is not the game's data";
}

}  // namespace
