#pragma once
// The game's persistent key-value store: 32-bit ints, 32-bit floats and strings under case-sensitive keys.
//
// Reads come from memory; writes stay in memory until they are committed, and a commit writes every pending
// write in one SQLite transaction. Game code calls Flush() wherever its rules want the progress kept:
//   - while a world frame is running (World::Stepping()), Flush only asks for a commit, and every flush asked
//     for in that frame goes out in one commit at the frame's end; a delivery that flushes three times costs
//     one commit, not three;
//   - between frames (start-up, orderly exit, tests, tools) Flush commits at once;
//   - Shutdown() and the destructor commit at once, inside a frame too.
// So a crash (even SIGKILL in the middle of a commit) loses at most the writes of the frame it happened in and
// whatever was written without a flush; it never loses what an earlier frame flushed and never damages the
// file. A file that turns out unreadable is moved aside with a log line and play goes on with a fresh store; a
// commit that fails is logged and keeps its writes for the next flush.
//
// One value per key: writing a key with another type replaces the old value. A read of the wrong type gets the
// caller's fallback, exactly as if the key were absent. Main thread only; one store per file per process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class World;

class KeyValueStore {
 public:
  // Opens (creating if needed) the store at path; the directory is created too. Never throws: a file that
  // cannot be opened now is retried at the next flush, and the store works from memory meanwhile.
  explicit KeyValueStore(std::filesystem::path path);
  // Commits what is pending.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // VELMORA_DATA_DIR if set, else $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
  static std::filesystem::path DataDirectory();
  // DataDirectory()/progress.db
  static std::filesystem::path DefaultPath();

  // How the files are written, for every store opened from now on. The desktop's file system gets SQLite's
  // write-ahead log. A browser's file system has no shared memory for that log and keeps a file only when the
  // page copies it into the browser's own storage: there the store uses a rollback journal and calls
  // `after_commit` once each commit is in the file.
  struct FileMode {
    bool write_ahead_log = true;
    std::function<void()> after_commit;
  };
  static void SetFileMode(FileMode mode);

  // The process-wide store, opened at DefaultPath() on first use. It commits when the process exits normally;
  // the app calls Shutdown() at orderly exit so the commit happens while everything else is still alive.
  static KeyValueStore& Instance();
  // Commits and closes the process-wide store, at once even inside a frame; the next Instance() opens it
  // again. False if the commit failed.
  static bool Shutdown();
  // Replaces the process-wide store (the old one commits and closes first). Null means "open lazily again".
  static void SetInstanceForTesting(std::unique_ptr<KeyValueStore> store);
  static void ResetInstance(const std::filesystem::path& path);
  // Closes the process-wide store without committing what is pending, as a killed process leaves its file:
  // what the next run finds is exactly what was committed.
  static void AbandonInstanceForTesting();

  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Between frames: commits every pending write in one transaction; false (with a log line) if it could not,
  // and the writes are then kept and go out with the next flush. Inside a frame: asks for that commit at the
  // frame's end and returns true; a failure there is logged and keeps the writes in the same way.
  bool Flush();
  // Commits like Flush, then copies the write-ahead log back into the file and empties it, so the log stays
  // near the store's own size however long the game runs; inside a frame both happen at the frame's end. The
  // game asks for it where a lot has been written: at the end of a match, on leaving a scene, at exit.
  bool Checkpoint();

  const std::filesystem::path& path() const { return path_; }
  std::size_t pending_count() const { return dirty_.size(); }
  // A flush inside the running frame is waiting for the frame's end.
  bool commit_requested() const { return commit_requested_; }
  // Transactions committed by this store so far: what the flushing has cost.
  std::uint64_t commit_count() const { return commit_count_; }
  // Connected to its file (false while the file cannot be opened).
  bool is_open() const { return db_ != nullptr; }
  // The file or its folder cannot be written (a read-only folder or disk): what it holds was read, said once
  // in the log, and nothing of this run is kept; every flush then fails.
  bool is_read_only() const { return read_only_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  enum class OpenResult { kOk, kCorrupt, kUnavailable };

  // Every store that asked for a commit at the end of the running frame commits now.
  static void CommitRequested();
  void RequestAtFrameEnd(World& frame);
  bool Commit();
  bool CheckpointNow();
  void CancelRequest();

  void Put(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  bool EnsureOpen(std::string& reason);
  OpenResult TryOpen(std::string& reason);
  bool TryOpenReadOnly(std::string& reason);
  OpenResult CheckSchema(std::string& reason);
  OpenResult LoadRows(std::string& reason);
  bool MoveAside(const std::string& reason);
  void Close();
  int WritePending(std::string& reason);
  int Exec(const char* sql, std::string& reason);
  void LogFlushFailure(const std::string& reason) const;

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;  // what a reader sees: the file plus pending writes
  std::set<std::string, std::less<>> dirty_;          // keys whose file copy may differ from values_
  bool commit_requested_ = false;
  bool checkpoint_requested_ = false;
  bool read_only_ = false;
  std::uint64_t commit_count_ = 0;
};

}  // namespace engine
