// Damaged files and failing flushes: nothing is lost that can be kept, and nothing fails silently.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

// Runs one or more statements over a connection of its own, so a test can change the file behind
// the store's back. The ASSERT returns from this helper alone; after a failed open the calling
// test still carries on.
void Sql(const fs::path& db, const std::string& sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message is null when the statements succeeded, and sqlite3_free takes null as nothing to
  // do.
  sqlite3_free(error);
  sqlite3_close(raw);
}

// Finds the files the store has renamed out of the way, by their prefix. Companion files ending in
// -wal or -journal are left out, so one moved database counts once even if its companions moved
// with it.
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-journal")) {
      out.push_back(entry.path());
    }
  }
  return out;
}

// For four kinds of spoiled file, opening must succeed with an empty store, log a single line, and
// leave the old file beside it at its old size. A second opening then has to find the new data and
// say nothing.
TEST(KeyValueStoreDamage, AnUnreadableFileIsMovedAsideAndAFreshStoreWorks) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  };
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const fs::path& db) {
         // The fixed seed gives the same garbage on each run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::ofstream out(db, std::ios::binary);
         for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(rng()));
       }},
      {"another program's database",
       [](const fs::path& db) { Sql(db, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1);"); }},
      {"a newer format",
       [](const fs::path& db) {
         { KeyValueStore(db).SetInt("Coins", 1); }
         // SQLite stores user_version in the file header without using it itself. The temporary
         // store above is destroyed at the end of its own statement, so the file is closed before
         // this connection changes it.
         Sql(db, "PRAGMA user_version = 9;");
       }},
      {"a damaged page",
       [](const fs::path& db) {
         {
           // 400 values of 100 characters come to 40,000 bytes, so the rows spread over many
           // pages. The inner block closes the store before the raw bytes are touched.
           KeyValueStore store(db);
           for (int i = 0; i < 400; ++i) store.SetString("PlayersName" + std::to_string(i), std::string(100, 'n'));
         }
         // Opening for both reading and writing keeps the existing contents, so the header at the
         // start stays intact and the file keeps its length. The damage shows once the table
         // itself is read.
         std::fstream file(db, std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(4096);  // the page after the schema: the root of the table
         for (int i = 0; i < 4096; ++i) file.put(static_cast<char>(0xA5));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path db = dir.path() / "progress.db";
    c.spoil(db);
    // Content still sitting in a write-ahead log would not be in the main file, and the size taken
    // below would not describe the whole fixture.
    ASSERT_FALSE(fs::exists(db.string() + "-wal")) << "the fixture must leave a closed file";
    const auto spoiled_size = fs::file_size(db);
    {
      // The capture starts before the store is built because the message is logged while opening.
      engine::Log::Capture log;
      KeyValueStore store(db);
      EXPECT_TRUE(store.is_open());
      // This must stop the test on failure, since the lines below index the first entry.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find("'" + db.string() + "' is unreadable"), std::string::npos) << log.lines()[0];
      EXPECT_NE(log.lines()[0].find("moved it aside to"), std::string::npos) << log.lines()[0];
      const auto moved = MovedAside(dir.path());
      ASSERT_EQ(moved.size(), 1u);
      EXPECT_EQ(fs::file_size(moved[0]), spoiled_size) << "kept as it was, for whoever wants to look";
      EXPECT_NE(log.lines()[0].find(moved[0].string()), std::string::npos);

      // The newer-format fixture did store Coins, so finding the key here would mean the store had
      // taken over data from the rejected file.
      EXPECT_FALSE(store.HasKey("Coins"));
      store.SetInt("Coins", 7);
      EXPECT_TRUE(store.Flush());
    }
    engine::Log::Capture log;
    // The earlier store and its capture are gone, so the 7 comes from disk, and an empty log shows
    // that the damage is reported on one opening and not again.
    EXPECT_EQ(KeyValueStore(db).GetInt("Coins"), 7);
    EXPECT_TRUE(log.lines().empty());
  }
}

// One bad row must cost that row and no more: the caller's default comes back, the log names the
// key, and the file stays where it is.
TEST(KeyValueStoreDamage, ARowThatDoesNotMatchItsTypeReadsAsAbsent) {
  TempDir dir;
  const fs::path db = dir.path() / "progress.db";
  {
    KeyValueStore store(db);
    store.SetInt("Coins", 5);
    store.SetInt("Xp", 6);
  }
  // The first statement puts text where an int belongs. The second stores 1099511627776, which is
  // 2 to the 40th and far above the 32-bit maximum of 2147483647, so it must be refused and not
  // cut down to fit.
  Sql(db, "UPDATE kv SET value = 'lots' WHERE key = 'Coins'; INSERT INTO kv VALUES ('big', 0, 1099511627776);");
  engine::Log::Capture log;
  KeyValueStore store(db);
  // The default of 100 tells an absent value apart from both the old 5 and a plain zero.
  EXPECT_EQ(store.GetInt("Coins", 100), 100);
  EXPECT_FALSE(store.HasKey("big"));
  EXPECT_EQ(store.GetInt("Xp"), 6) << "the rest of the file is fine";
  EXPECT_TRUE(log.Contains("the value under 'Coins' is not a valid int"));
  EXPECT_TRUE(log.Contains("the value under 'big' is not a valid int"));
  EXPECT_TRUE(MovedAside(dir.path()).empty());
}

// ---- failing flushes ---------------------------------------------------------------------------------------------

// Makes every write and sync through SQLite's default file layer fail as a full disk would. Permission bits
// cannot do this when the tests run as root.
class FullDisk {
 public:
  // Wraps the default file layer: the copy keeps its other functions, while opening a file goes
  // through Open, which attaches methods_. The real layer has to be looked up before registering,
  // or the lookup would return the wrapper itself.
  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "velmora-full-disk";
    // SQLite allocates this many bytes for a file handle, so the size must cover the File header
    // plus the real layer's own handle behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.xOpen = &Open;
    methods_ = {};
    // Version 3 tells SQLite that the shared-memory and fetch entries exist, so they must all be
    // filled in.
    methods_.iVersion = 3;
    methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return Real(f)->pMethods->xRead(Real(f), b, n, o);
    };
    // The flag is read on each call, so files that are already open start failing the moment it is
    // set. Reads, locks and truncation still reach the real layer.
    methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      return full_ ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), b, n, o);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); };
    methods_.xSync = [](sqlite3_file* f, int flags) {
      return full_ ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags);
    };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
    methods_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* a) {
      return Real(f)->pMethods->xFileControl(Real(f), op, a);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    // Write-ahead logging needs the four shared-memory calls, so they are passed on unchanged.
    methods_.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
      return Real(f)->pMethods->xShmMap(Real(f), p, s, e, m);
    };
    methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
      return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
    };
    methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    methods_.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
    methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
      return Real(f)->pMethods->xFetch(Real(f), o, n, p);
    };
    methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
      return Real(f)->pMethods->xUnfetch(Real(f), o, p);
    };
    // Registering comes last, once the method table is complete. The 1 makes this the default
    // layer, which connections opened from now on will use; those already open keep theirs.
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Puts the real layer back as the default and clears the flag, which is static and would
  // otherwise still be set for the next FullDisk.
  ~FullDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    full_ = false;
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  void set_full(bool full) { full_ = full; }

 private:
  // What SQLite sees as its file handle. The base must stay the first member, because SQLite holds
  // a pointer to it and Real casts that pointer back to File.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  // Opens the real file in the memory right behind the header. With 8-byte pointers File takes 16
  // bytes, so the real handle begins at byte 16 of the same allocation and needs no freeing of its
  // own.
  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = real_->xOpen(real_, name, file->real, flags, out_flags);
    // SQLite calls xClose after a failed open too if the method pointer is set. Copying the real
    // handle's null or non-null state gets a half-opened file closed and leaves an unopened one
    // alone.
    file->base.pMethods = file->real->pMethods ? &methods_ : nullptr;
    return rc;
  }

  // The callbacks are plain function pointers that cannot carry an object, so the state is static.
  // Two FullDisk objects at once would share it.
  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_vfs vfs_{};
  static inline sqlite3_io_methods methods_{};
  static inline bool full_ = false;
};

// One way to make a flush fail for a while, and to take the cause away again.
class Saboteur {
 public:
  virtual ~Saboteur() = default;
  virtual const char* name() const = 0;
  // True when the trouble starts before the store is even opened.
  virtual bool before_open() const { return false; }
  virtual void Break(const fs::path& db) = 0;
  virtual void Repair(const fs::path& db) = 0;
};

// The wrapper is installed when this object is built, which has to happen before the store opens
// its file. Break and Repair then just flip the flag.
class DiskFills : public Saboteur {
 public:
  const char* name() const override { return "the disk is full"; }
  void Break(const fs::path&) override { disk_.set_full(true); }
  void Repair(const fs::path&) override { disk_.set_full(false); }

 private:
  FullDisk disk_;
};

class AnotherProgramHoldsTheLock : public Saboteur {
 public:
  // Covers a test that returns before Repair: closing drops the lock. After Repair the pointer is
  // null, which sqlite3_close accepts.
  ~AnotherProgramHoldsTheLock() override { sqlite3_close(other_); }
  const char* name() const override { return "another program holds the write lock"; }
  void Break(const fs::path& db) override {
    ASSERT_EQ(sqlite3_open(db.c_str(), &other_), SQLITE_OK);
    // The transaction stays open after this call returns, so the lock is held until Repair rolls
    // it back.
    ASSERT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Repair(const fs::path&) override {
    sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other_);
    other_ = nullptr;
  }

 private:
  sqlite3* other_ = nullptr;
};

// Puts a regular file at the parent path, so no directory can be made there. It must act before
// the store opens, since opening otherwise creates that directory.
class DirectoryCannotBeCreated : public Saboteur {
 public:
  const char* name() const override { return "a file stands where the data directory should be"; }
  bool before_open() const override { return true; }
  void Break(const fs::path& db) override { std::ofstream(db.parent_path()) << "in the way"; }
  void Repair(const fs::path& db) override { fs::remove(db.parent_path()); }
};

TEST(KeyValueStoreFailure, AFailedFlushIsReportedLoggedAndKeepsItsWritesForTheNextFlush) {
  // Factories, not ready objects: building DiskFills replaces SQLite's default file layer, which
  // must not affect the other cases.
  const std::vector<std::function<std::unique_ptr<Saboteur>()>> saboteurs = {
      [] { return std::make_unique<DiskFills>(); },
      [] { return std::make_unique<AnotherProgramHoldsTheLock>(); },
      [] { return std::make_unique<DirectoryCannotBeCreated>(); },
  };
  for (const auto& make : saboteurs) {
    const auto saboteur = make();
    SCOPED_TRACE(saboteur->name());
    TempDir dir;
    const fs::path db = dir.path() / "data" / "progress.db";
    engine::Log::Capture log;
    {
      if (saboteur->before_open()) saboteur->Break(db);
      KeyValueStore store(db);
      EXPECT_EQ(store.is_open(), !saboteur->before_open());
      // When the trouble came first, these writes are still pending at the failing flushes below.
      // Xp reading 10 at the end shows that older pending writes survive along with the newer
      // ones.
      store.SetInt("Coins", 1);
      store.SetInt("Xp", 10);
      if (!saboteur->before_open()) {
        ASSERT_TRUE(store.Flush());
        saboteur->Break(db);
      }
      store.SetInt("Coins", 250);
      store.SetString("lastRewardTime", "2024/05/06 07:08:09");
      EXPECT_FALSE(store.Flush());
      EXPECT_TRUE(log.Contains("could not save")) << (log.lines().empty() ? "" : log.lines().back());
      EXPECT_TRUE(log.Contains(db.string()));
      // Reads must see the unsaved value, not the 1 that may be on disk.
      EXPECT_EQ(store.GetInt("Coins"), 250);
      EXPECT_FALSE(store.Flush()) << "still broken, still not a success";

      saboteur->Repair(db);
      EXPECT_TRUE(store.Flush());
      EXPECT_EQ(store.pending_count(), 0u);
    }
    EXPECT_FALSE(log.Contains("moved it aside")) << "a file we could not write is not a damaged file";
    KeyValueStore reopened(db);
    EXPECT_EQ(reopened.GetInt("Coins"), 250);
    EXPECT_EQ(reopened.GetInt("Xp"), 10);
    EXPECT_EQ(reopened.GetString("lastRewardTime"), "2024/05/06 07:08:09");
  }
}

// A folder the game may read but not write (a read-only disk, another user's folder): what is stored is what the
// game plays on with, it says once that nothing will be kept, and the file is left as it was. The store is
// opened in a child process that cannot write there: a non-root one behind permission bits, or root turned into
// the unprivileged "nobody", since root writes through any permission bits.
TEST(KeyValueStoreFailure, AFolderThatCannotBeWrittenIsReadAndNothingIsKept) {
  TempDir dir;
  const fs::path db = dir.path() / "progress.db";
  {
    KeyValueStore store(db);
    // Zero is stored on purpose: reading it back with a default of 500 shows that a stored zero is
    // not taken for a missing key.
    store.SetInt("Coins", 0);
    store.SetString("lastRewardTime", "2024/05/06 07:08:09");
    ASSERT_TRUE(store.Flush());
  }
  const bool root = geteuid() == 0;
  // Root will become another user, so 0755 is enough to let that user read but not write.
  // Otherwise the owner's own write bit has to go, hence 0555.
  fs::permissions(dir.path(), root ? fs::perms(0755) : fs::perms(0555));
  fs::permissions(db, fs::perms(0644));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group has to change first, because a process that has given up root may no longer change
    // it. Exit code 77 tells the parent to skip.
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(77);
    engine::Log::Capture log;
    // Failed expectations in a child would not reach the parent's test result, so each fault sets
    // a bit in the exit code. The bits add up to at most 63, which fits an exit status and cannot
    // be mistaken for 77.
    int faults = 0;
    {
      KeyValueStore store(db);
      faults |= store.is_read_only() ? 0 : 1;
      faults |= store.GetInt("Coins", 500) == 0 ? 0 : 2;
      faults |= store.GetString("lastRewardTime") == "2024/05/06 07:08:09" ? 0 : 4;
      store.SetInt("Coins", 40);
      faults |= store.Flush() ? 8 : 0;
      faults |= store.Flush() ? 8 : 0;
      faults |= store.GetInt("Coins") == 40 ? 0 : 16;
    }
    int told = 0;
    // Counted after the store is destroyed, so a repeat of the message by either flush or by
    // closing would raise the count above one.
    for (const std::string& line : log.lines()) {
      told += line.find("nothing from this run will be kept") != std::string::npos;
    }
    faults |= told == 1 ? 0 : 32;
    // Leaves without running destructors, so the child's copy of TempDir does not act on the
    // folder the parent still uses.
    _exit(faults);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Write permission comes back before the checks that may end the test early, as files cannot be
  // removed from a folder without it.
  fs::permissions(dir.path(), fs::perms(0700));
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "could not become an unprivileged user to test this";
  // 1 not read-only, 2 and 4 not what is stored, 8 a flush said it kept something, 16 the run's own value lost,
  // 32 not told exactly once.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The default of -1 separates a stored 0 from a key that is gone, and 40 would mean that the
  // child's write got through.
  EXPECT_EQ(KeyValueStore(db).GetInt("Coins", -1), 0) << "the file is as it was";
}

}  // namespace
