/*
 * Checks what a key-value store keeps across a close and reopen, when its writes reach the file,
 * which directory it picks and when its commit hook is called. The usual pattern is to write
 * through one store and read through a second on the same path, so that a value read back must
 * have come from the file and not from the writer's memory. No world steps here, so a flush
 * commits before it returns. The environment, the file mode and the shared instance belong to the
 * whole process: scoped guards put back the first two, and the test of the shared instance clears
 * it at its start and end.
 */
#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using engine::KeyValueStore;

TEST(KeyValueStore, ValuesOfEveryTypeSurviveCloseAndReopen) {
  TempDir dir;
  const auto path = dir.path() / "progress.db";
  const std::string long_text(5000, 'x');
  // The length is given because a string built from the literal alone would end at the NUL and
  // hold just "a", leaving nothing to test.
  const std::string with_nul("a\0b", 3);
  {
    KeyValueStore store(path);
    store.SetInt("Coins", 1250);
    store.SetInt("coins", -3);  // keys are case-sensitive
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    store.SetFloat("MusicVolume", 0.75f);
    // Below the smallest normal float (about 1.18e-38), so a store that rounds such values to zero
    // fails the exact comparison after reopening.
    store.SetFloat("tiny", 1e-38f);
    store.SetFloat("negzero", -0.0f);
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("PlayersName00", "Zoë Ñandú");
    store.SetString("empty", "");
    store.SetString("long", long_text);
    ASSERT_TRUE(store.Flush());
    store.SetString("nul", with_nul);  // left for the destructor's flush
  }
  KeyValueStore store(path);
  EXPECT_TRUE(store.is_open());
  // Loading what the file holds must not count as writing it.
  EXPECT_EQ(store.pending_count(), 0u);
  EXPECT_EQ(store.GetInt("Coins"), 1250);
  EXPECT_EQ(store.GetInt("coins"), -3);
  EXPECT_FALSE(store.HasKey("COINS"));
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.GetFloat("MusicVolume"), 0.75f);
  EXPECT_EQ(store.GetFloat("tiny"), 1e-38f);
  // -0.0f == 0.0f is true, so only the sign bit shows whether the sign was kept.
  EXPECT_TRUE(std::signbit(store.GetFloat("negzero")));
  EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
  // NaN equals nothing, itself included. The fallback of 1 tells a stored NaN from a missing key,
  // which would give 1.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
  EXPECT_EQ(store.GetString("PlayersName00"), "Zoë Ñandú");
  EXPECT_TRUE(store.HasKey("empty"));
  // An empty string is a value: were it taken for a missing key, this would read "fallback".
  EXPECT_EQ(store.GetString("empty", "fallback"), "");
  EXPECT_EQ(store.GetString("long"), long_text);
  EXPECT_EQ(store.GetString("nul"), with_nul);
}

TEST(KeyValueStore, PendingWritesReachTheFileOnlyAtFlush) {
  TempDir dir;
  const auto path = dir.path() / "progress.db";
  KeyValueStore writer(path);
  writer.SetInt("Coins", 40);
  writer.SetString("lastRewardTime", "2024/01/02 03:04:05");
  EXPECT_EQ(writer.GetInt("Coins"), 40) << "reads see pending writes";
  EXPECT_EQ(writer.pending_count(), 2u);
  {
    // A second store on the same file sees what is committed, so the two pending keys must be
    // missing from it.
    KeyValueStore other(path);
    EXPECT_FALSE(other.HasKey("Coins"));
    EXPECT_FALSE(other.HasKey("lastRewardTime"));
  }
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(writer.pending_count(), 0u);
  writer.SetInt("Coins", 40);  // unchanged value: nothing to write
  EXPECT_EQ(writer.pending_count(), 0u);
  KeyValueStore other(path);
  EXPECT_EQ(other.GetInt("Coins"), 40);
  EXPECT_EQ(other.GetString("lastRewardTime"), "2024/01/02 03:04:05");
}

TEST(KeyValueStore, OneValuePerKeyAndAbsentOrOtherTypedKeysGiveTheFallback) {
  TempDir dir;
  const auto path = dir.path() / "progress.db";
  {
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("Xp"), 0);
    EXPECT_EQ(store.GetInt("TournamentTeam", -1), -1);
    EXPECT_EQ(store.GetFloat("SfxVolume"), 0.0f);
    EXPECT_EQ(store.GetFloat("SfxVolume", 0.75f), 0.75f);
    EXPECT_EQ(store.GetString("lastRewardTime"), "");
    EXPECT_EQ(store.GetString("lastRewardTime", "never"), "never");
    EXPECT_FALSE(store.HasKey("Xp"));

    // Flushed before the string is set, so the replacement has to overwrite a value already in the
    // file; "f" below changes type while still pending.
    store.SetInt("key", 5);
    ASSERT_TRUE(store.Flush());
    store.SetString("key", "five");
    store.SetFloat("f", 2.5f);
    store.SetInt("f", 3);
    store.SetInt("gone", 9);
    ASSERT_TRUE(store.Flush());
    // The 9 is already in the file and no flush follows, so the deletion itself must be written
    // when the store ends.
    store.DeleteKey("gone");
  }
  KeyValueStore store(path);
  EXPECT_EQ(store.GetString("key"), "five");
  EXPECT_EQ(store.GetInt("key", 7), 7) << "the int was replaced, not kept beside the string";
  EXPECT_EQ(store.GetInt("f"), 3);
  // Numbers are not converted between types: "f" holds the int 3, and asking for a float gives the
  // fallback, not 3.0.
  EXPECT_EQ(store.GetFloat("f", -1.0f), -1.0f);
  EXPECT_FALSE(store.HasKey("gone"));
}

// Sets (or clears) an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before the change below, since setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      // A variable that was unset goes back to unset, which is not the same as set to an empty
      // string.
      unsetenv(name_);
    }
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Not copied: the name must outlive the guard, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(KeyValueStore, DataDirectoryFollowsTheEnvironment) {
  struct Case {
    std::optional<std::string> data_dir, xdg, home;
    std::string expected;
  };
  // The first variable names the directory itself; the other two are bases that a folder is added
  // to. An empty first one counts as unset, and a relative second one is passed over for the home
  // directory.
  const std::vector<Case> cases = {
      {"/srv/velmora", "/xdg", "/home/p", "/srv/velmora"},
      {std::nullopt, "/xdg", "/home/p", "/xdg/velmora"},
      {"", "/xdg", "/home/p", "/xdg/velmora"},
      {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/velmora"},
      {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/velmora"},
  };
  for (const Case& c : cases) {
    // The guards end with each round, so every case starts from the environment the test began
    // with.
    EnvVar data("VELMORA_DATA_DIR", c.data_dir);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(KeyValueStore::DataDirectory().string(), c.expected);
    EXPECT_EQ(KeyValueStore::DefaultPath(), std::filesystem::path(c.expected) / "progress.db");
  }
}

TEST(KeyValueStore, ProcessWideStoreOpensInTheDataDirectoryAndFlushesAtShutdown) {
  TempDir dir;
  const auto data_dir = dir.path() / "not" / "yet" / "there";
  EnvVar env("VELMORA_DATA_DIR", data_dir.string());
  // Drops any instance left by an earlier test, so that the next use opens one by the variable
  // just set.
  KeyValueStore::SetInstanceForTesting(nullptr);

  KeyValueStore& store = KeyValueStore::Instance();
  EXPECT_EQ(&store, &KeyValueStore::Instance());
  EXPECT_EQ(store.path(), data_dir / "progress.db");
  EXPECT_TRUE(std::filesystem::is_directory(data_dir));
  store.SetInt("Coins", 77);
  EXPECT_TRUE(KeyValueStore::Shutdown());
  EXPECT_EQ(KeyValueStore(data_dir / "progress.db").GetInt("Coins"), 77);
  EXPECT_EQ(KeyValueStore::Instance().GetInt("Coins"), 77) << "opened again on the next use";

  // A test store replaces it; the replaced one is flushed, not dropped.
  KeyValueStore::Instance().SetInt("Coins", 78);
  KeyValueStore::ResetInstance(dir.path() / "test.db");
  EXPECT_EQ(KeyValueStore::Instance().path(), dir.path() / "test.db");
  EXPECT_FALSE(KeyValueStore::Instance().HasKey("Coins"));
  EXPECT_EQ(KeyValueStore(data_dir / "progress.db").GetInt("Coins"), 78);
  // Let go while the directory and the variable are still in place; both end with this scope.
  KeyValueStore::SetInstanceForTesting(nullptr);
}

}  // namespace

namespace {

// The file mode is process-wide; each test that changes it puts the desktop's back.
class BrowserFileMode {
 public:
  // The hook holds a reference to the counter, which must therefore outlive every store that can
  // still commit through it.
  explicit BrowserFileMode(int& commits) {
    KeyValueStore::SetFileMode({.write_ahead_log = false, .after_commit = [&commits] { ++commits; }});
  }
  ~BrowserFileMode() { KeyValueStore::SetFileMode({}); }
};

}  // namespace

// The page copies the file into the browser's storage after each commit: it must hear of every commit and of
// nothing else, and the file must hold everything by itself, with no log beside it that the copy would miss.
TEST(KeyValueStore, WithoutTheLogTheFileHoldsEachCommitAndEveryCommitIsHeard) {
  TempDir dir;
  const auto path = dir.path() / "progress.db";
  int commits = 0;
  {
    // Declared before the store, so it is destroyed after it and the store lives wholly in this
    // mode.
    const BrowserFileMode mode(commits);
    KeyValueStore store(path);
    store.SetInt("Coins", 300);
    EXPECT_EQ(commits, 0) << "heard before the flush";
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "progress.db-wal"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "progress.db-journal")) << "left after its commit";
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(commits, 1) << "a flush with nothing to write is no commit";
    store.SetString("PlayersName00", "Asha");
    store.SetInt("Coins", 280);
    ASSERT_TRUE(store.Flush());
    // Two keys in one flush are one commit: the count goes from 1 to 2, not to 3.
    EXPECT_EQ(commits, 2);
    // What the copy takes: the file alone, as a later visit opens it.
    const auto copy = dir.path() / "copy.db";
    // Copied while the store is still open, so nothing done at closing can have completed the
    // file.
    std::filesystem::copy_file(path, copy);
    KeyValueStore reopened(copy);
    EXPECT_EQ(reopened.GetInt("Coins"), 280);
    EXPECT_EQ(reopened.GetString("PlayersName00"), "Asha");
  }
  // Back on the desktop's mode, the log is used again and nobody is told.
  KeyValueStore store(path);
  store.SetInt("Coins", 10);
  ASSERT_TRUE(store.Flush());
  // Looked for while the store is open, because SQLite normally removes this log when the last
  // connection closes.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "progress.db-wal"));
  EXPECT_EQ(commits, 2);
}
