#include "engine/store/key_value_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Bumped only with a migration; a file of another version is not ours to guess at.
constexpr int kFormatVersion = 1;
// A second copy of the game holding the file must not freeze this one for long.
constexpr int kBusyTimeoutMs = 100;
// Between the game's own checkpoints the log is copied back once it holds this many pages (of 4 KB), and an
// emptied log is cut back to this many bytes: a long match on a nearly full disk never grows it much.
constexpr int kAutoCheckpointPages = 16;
constexpr int kLogSizeLimitBytes = 64 * 1024;

// The type column holds the index of the value's alternative in KeyValueStore::Value.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A path as the file: URI form wants it, so that "?" or "#" in a folder's name stay part of the name.
std::string EscapedForUri(const std::string& path) {
  std::string out;
  for (const char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += std::string(suffix);
  return out;
}

const char* TypeName(int type) {
  switch (type) {
    case kTypeInt:
      return "int";
    case kTypeFloat:
      return "float";
    case kTypeString:
      return "string";
    default:
      return "unknown type";
  }
}

// Stores whose flushes wait for the end of the running frame. One store per file, so a handful at most. Never
// destroyed: a store that ends with the process may still take itself off the list.
std::vector<KeyValueStore*>& RequestedCommits() {
  static auto& stores = *new std::vector<KeyValueStore*>();
  return stores;
}

KeyValueStore::FileMode& CurrentFileMode() {
  static auto& mode = *new KeyValueStore::FileMode();
  return mode;
}

std::unique_ptr<KeyValueStore>& GlobalSlot() {
  // Destroyed at normal process exit, which commits whatever the app did not.
  static std::unique_ptr<KeyValueStore> slot;
  return slot;
}

}  // namespace

// ---- where the file lives -----------------------------------------------------------------------------------

std::filesystem::path KeyValueStore::DataDirectory() {
  if (const char* dir = std::getenv("VELMORA_DATA_DIR"); dir && *dir) return dir;
  // Relative values are invalid by the XDG rules and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "velmora";
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "velmora";
  return std::filesystem::path("velmora-data");
}

std::filesystem::path KeyValueStore::DefaultPath() { return DataDirectory() / "progress.db"; }

// ---- the process-wide store -----------------------------------------------------------------------------------

KeyValueStore& KeyValueStore::Instance() {
  auto& slot = GlobalSlot();
  if (!slot) slot = std::make_unique<KeyValueStore>(DefaultPath());
  return *slot;
}

bool KeyValueStore::Shutdown() {
  auto& slot = GlobalSlot();
  if (!slot) return true;
  const bool ok = slot->Commit();
  if (ok) slot->CheckpointNow();
  slot.reset();
  return ok;
}

void KeyValueStore::SetInstanceForTesting(std::unique_ptr<KeyValueStore> store) {
  auto& slot = GlobalSlot();
  slot.reset();  // the old store commits and lets go of its file before the new one takes over
  slot = std::move(store);
}

void KeyValueStore::ResetInstance(const std::filesystem::path& path) {
  SetInstanceForTesting(nullptr);
  SetInstanceForTesting(std::make_unique<KeyValueStore>(path));
}

void KeyValueStore::AbandonInstanceForTesting() {
  auto& slot = GlobalSlot();
  if (!slot) return;
  slot->dirty_.clear();
  slot->CancelRequest();
  slot.reset();
}

// ---- life -----------------------------------------------------------------------------------------------------

KeyValueStore::KeyValueStore(std::filesystem::path path) : path_(std::move(path)) {
  std::string reason;
  if (!EnsureOpen(reason)) {
    Log::Error("stored progress '" + path_.string() + "' cannot be opened (" + reason +
               "); playing on from memory and trying again at the next save");
  }
}

KeyValueStore::~KeyValueStore() {
  if (!dirty_.empty()) Commit();
  CancelRequest();  // the frame's end must not reach a store that is gone
  Close();
}

// ---- values -----------------------------------------------------------------------------------------------------

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const Value* v = Find(key);
  const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
  return i ? *i : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  const Value* v = Find(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = Find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void KeyValueStore::Put(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Rewriting the same value is common (settings screens); it costs the next flush nothing.
    const bool same =
        it->second.index() == value.index() &&
        (std::holds_alternative<float>(value) ? std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                                                    std::bit_cast<std::uint32_t>(std::get<float>(it->second))
                                              : it->second == value);
    if (same) return;
    it->second = std::move(value);
    if (!dirty_.contains(key)) dirty_.emplace(key);
    return;
  }
  values_.emplace(std::string(key), std::move(value));
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

// ---- flushing -----------------------------------------------------------------------------------------------------

bool KeyValueStore::Flush() {
  if (dirty_.empty()) return true;
  World* const frame = World::Stepping();
  if (!frame) return Commit();
  RequestAtFrameEnd(*frame);
  return true;
}

bool KeyValueStore::Checkpoint() {
  World* const frame = World::Stepping();
  if (!frame) return Commit() && CheckpointNow();
  checkpoint_requested_ = true;
  RequestAtFrameEnd(*frame);
  return true;
}

void KeyValueStore::RequestAtFrameEnd(World& frame) {
  if (!commit_requested_) {
    commit_requested_ = true;
    RequestedCommits().push_back(this);
  }
  // Asked again on every flush, not only the first of a frame: a request left behind by a frame that never
  // reached its end (a world gone by an exception) is then still served by the next frame that flushes.
  frame.CallAtEndOfFrame(&KeyValueStore::CommitRequested);
}

void KeyValueStore::CommitRequested() {
  // Taken out first: each store's commit would otherwise take itself off the list being walked.
  for (KeyValueStore* store : std::exchange(RequestedCommits(), {})) {
    store->commit_requested_ = false;
    const bool checkpoint = std::exchange(store->checkpoint_requested_, false);
    if (store->Commit() && checkpoint) store->CheckpointNow();
  }
}

bool KeyValueStore::CheckpointNow() {
  if (!db_ || read_only_) return false;
  // Only this process writes the file, so the copy completes unless another copy of the game is reading it;
  // then the log is simply emptied at a later checkpoint.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
    Log::Warning("stored progress '" + path_.string() + "': the write-ahead log could not be copied back (" +
                 sqlite3_errmsg(db_) + "); it is tried again later");
  }
  return rc == SQLITE_OK;
}

void KeyValueStore::CancelRequest() {
  if (!commit_requested_) return;
  commit_requested_ = false;
  checkpoint_requested_ = false;
  std::erase(RequestedCommits(), this);
}

bool KeyValueStore::Commit() {
  // Whatever asked for a commit at the frame's end is served by this one, whether it succeeds or not.
  CancelRequest();
  if (dirty_.empty()) return true;
  if (read_only_) return false;  // said when the file was opened
  std::string reason;
  if (!EnsureOpen(reason)) {
    LogFlushFailure(reason);
    return false;
  }
  int rc = WritePending(reason);
  if (IsCorruption(rc)) {
    // The file went bad under us. What we hold in memory is now the best copy of everything, so the fresh
    // file gets all of it, not only the pending writes.
    Close();
    if (MoveAside(reason)) {
      for (const auto& entry : values_) dirty_.insert(entry.first);
      if (EnsureOpen(reason)) rc = WritePending(reason);
    }
  }
  if (rc != SQLITE_OK) {
    LogFlushFailure(reason);
    return false;
  }
  dirty_.clear();
  ++commit_count_;
  if (CurrentFileMode().after_commit) CurrentFileMode().after_commit();
  return true;
}

void KeyValueStore::SetFileMode(FileMode mode) { CurrentFileMode() = std::move(mode); }

int KeyValueStore::WritePending(std::string& reason) {
  int rc = Exec("BEGIN IMMEDIATE", reason);
  if (rc != SQLITE_OK) return rc;
  for (const std::string& key : dirty_) {
    const auto it = values_.find(key);
    sqlite3_stmt* st = it == values_.end() ? delete_ : upsert_;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
      const Value& value = it->second;
      sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(st, 3, *i);
      } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(st, 3, *f);  // NaN is stored as NULL, and read back as NaN
      } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) reason = sqlite3_errmsg(db_);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) break;
    rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK) rc = Exec("COMMIT", reason);
  // Some errors roll back by themselves, others (a busy COMMIT) leave the transaction open.
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) {
    std::string ignored;
    Exec("ROLLBACK", ignored);
  }
  return rc;
}

void KeyValueStore::LogFlushFailure(const std::string& reason) const {
  Log::Error("could not save " + std::to_string(dirty_.size()) + " stored values to '" + path_.string() + "' (" +
             reason + "); they are kept and saved with the next flush");
}

int KeyValueStore::Exec(const char* sql, std::string& reason) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) reason = error ? error : sqlite3_errstr(rc);
  sqlite3_free(error);
  return rc;
}

// ---- opening ------------------------------------------------------------------------------------------------------

bool KeyValueStore::EnsureOpen(std::string& reason) {
  if (db_) return true;
  OpenResult result = TryOpen(reason);
  if (result == OpenResult::kCorrupt) {
    Close();
    if (!MoveAside(reason)) return false;
    result = TryOpen(reason);
  }
  if (result != OpenResult::kOk) {
    Close();
    std::string why;
    if (!TryOpenReadOnly(why)) return false;
    read_only_ = true;
    Log::Error("stored progress '" + path_.string() + "' can only be read (" + reason + "); playing on with what " +
               "it holds, and nothing from this run will be kept");
  }
  return true;
}

namespace {

// Runs sql and collects the first column of every row as text.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& out, std::string& reason) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return rc;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    out.emplace_back(text ? text : "");
  }
  if (rc != SQLITE_DONE) reason = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

KeyValueStore::OpenResult KeyValueStore::TryOpen(std::string& reason) {
  const auto classify = [](int rc) { return IsCorruption(rc) ? OpenResult::kCorrupt : OpenResult::kUnavailable; };
  std::error_code ec;
  if (const auto dir = path_.parent_path(); !dir.empty()) {
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      reason = "cannot create the directory '" + dir.string() + "': " + ec.message();
      return OpenResult::kUnavailable;
    }
  }
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return classify(rc);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // WAL: a commit is one append and one fsync of the log, and a torn append is discarded on the next open by
  // its checksums. synchronous=FULL makes each committed flush survive power loss too, not just a crash. Without
  // WAL the rollback journal gives the same guarantee at two writes a commit.
  std::vector<std::string> rows;
  rc = QueryColumn(db_, CurrentFileMode().write_ahead_log ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE",
                   rows, reason);
  if (rc != SQLITE_OK) return classify(rc);
  if (Exec("PRAGMA synchronous=FULL", reason) != SQLITE_OK) return OpenResult::kUnavailable;
  const std::string bounds = "PRAGMA wal_autocheckpoint=" + std::to_string(kAutoCheckpointPages) +
                             "; PRAGMA journal_size_limit=" + std::to_string(kLogSizeLimitBytes);
  if (Exec(bounds.c_str(), reason) != SQLITE_OK) return OpenResult::kUnavailable;

  rows.clear();
  rc = QueryColumn(db_, "PRAGMA quick_check", rows, reason);
  if (rc != SQLITE_OK) return classify(rc);
  if (rows.size() != 1 || rows[0] != "ok") {
    reason = "failed its consistency check: " + (rows.empty() ? std::string("no answer") : rows[0]);
    return OpenResult::kCorrupt;
  }
  if (const OpenResult schema = CheckSchema(reason); schema != OpenResult::kOk) return schema;
  return LoadRows(reason);
}

bool KeyValueStore::TryOpenReadOnly(std::string& reason) {
  // Only a file that is there and may not be written: a busy or unreachable one is retried read-write later.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path_, ec)) return false;
  const std::filesystem::path dir = path_.parent_path().empty() ? "." : path_.parent_path();
  if (access(path_.c_str(), W_OK) == 0 && access(dir.c_str(), W_OK) == 0) return false;
  // A log left beside the file is read where the folder lets its shared index be made; where it does not,
  // only the file itself can be read, as it stood at its last checkpoint.
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    Close();
    sqlite3_stmt* st = nullptr;
    const std::string uri = "file:" + EscapedForUri(path_.string()) + "?" + mode;
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) continue;
    const bool ours =
        sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv LIMIT 0", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    if (ours && LoadRows(reason) == OpenResult::kOk) return true;
  }
  Close();
  return false;
}

KeyValueStore::OpenResult KeyValueStore::CheckSchema(std::string& reason) {
  const auto classify = [](int rc) { return IsCorruption(rc) ? OpenResult::kCorrupt : OpenResult::kUnavailable; };
  std::vector<std::string> tables, version_rows;
  int rc =
      QueryColumn(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                  tables, reason);
  if (rc == SQLITE_OK) rc = QueryColumn(db_, "PRAGMA user_version", version_rows, reason);
  if (rc != SQLITE_OK) return classify(rc);
  const int version = version_rows.empty() ? 0 : std::atoi(version_rows[0].c_str());

  if (tables.empty() && version == 0) {
    rc = Exec(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA user_version = 1;"
        "COMMIT;",
        reason);
    if (rc != SQLITE_OK) {
      if (!sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Exec("ROLLBACK", ignored);
      }
      return classify(rc);
    }
  } else if (tables != std::vector<std::string>{"kv"}) {
    reason = "it holds tables this game does not know";
    return OpenResult::kCorrupt;
  } else if (version != kFormatVersion) {
    reason = "its format version is " + std::to_string(version) + ", not " + std::to_string(kFormatVersion);
    return OpenResult::kCorrupt;
  }

  const auto prepare = [&](const char* sql, sqlite3_stmt** st) {
    const int r = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
    if (r != SQLITE_OK) reason = sqlite3_errmsg(db_);
    return r;
  };
  rc = prepare("INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", &upsert_);
  if (rc == SQLITE_OK) rc = prepare("DELETE FROM kv WHERE key = ?1", &delete_);
  if (rc != SQLITE_OK) {
    // A kv table without our columns is somebody else's file.
    if ((rc & 0xff) == SQLITE_ERROR) {
      reason = "its table lacks the expected columns (" + reason + ")";
      return OpenResult::kCorrupt;
    }
    return classify(rc);
  }
  return OpenResult::kOk;
}

KeyValueStore::OpenResult KeyValueStore::LoadRows(std::string& reason) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db_);
    return IsCorruption(rc) ? OpenResult::kCorrupt : OpenResult::kUnavailable;
  }
  // Rows go to the side first: a file that fails half way contributes nothing.
  std::map<std::string, Value, std::less<>> loaded;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) continue;
    const auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string key(key_text, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    const int type = sqlite3_column_type(st, 1) == SQLITE_INTEGER ? sqlite3_column_int(st, 1) : -1;
    const int storage = sqlite3_column_type(st, 2);
    bool valid = false;
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(st, 2);
      valid = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
      if (valid) loaded.emplace(std::move(key), static_cast<std::int32_t>(v));
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
      const float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(sqlite3_column_double(st, 2));
      loaded.emplace(std::move(key), v);
      valid = true;
    } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 2));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(st, 2));
      loaded.emplace(std::move(key), bytes ? std::string(bytes, size) : std::string());
      valid = true;
    }
    if (!valid) {
      Log::Warning("stored progress '" + path_.string() + "': the value under '" + key + "' is not a valid " +
                   TypeName(type) + "; it reads as absent");
    }
  }
  if (rc != SQLITE_DONE) reason = sqlite3_errmsg(db_);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return IsCorruption(rc) ? OpenResult::kCorrupt : OpenResult::kUnavailable;
  // Keys written while the file was out of reach are newer than the file's copy.
  for (auto& [key, value] : loaded) {
    if (!dirty_.contains(key)) values_.insert_or_assign(key, std::move(value));
  }
  return OpenResult::kOk;
}

bool KeyValueStore::MoveAside(const std::string& reason) {
  const std::string stamp = Timestamp();
  std::filesystem::path target = WithSuffix(path_, ".corrupt-" + stamp);
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) {
    target = WithSuffix(path_, ".corrupt-" + stamp + "-" + std::to_string(n));
  }
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    Log::Error("stored progress '" + path_.string() + "' is unreadable (" + reason +
               ") and could not be moved aside: " + ec.message() + "; playing on from memory");
    return false;
  }
  // Its logs go with it: a fresh file must never be paired with a stale log.
  for (const char* suffix : {"-wal", "-journal"}) {
    const auto companion = WithSuffix(path_, suffix);
    if (!std::filesystem::exists(companion, ec)) continue;
    std::filesystem::rename(companion, WithSuffix(target, suffix), ec);
    if (ec) std::filesystem::remove(companion, ec);
  }
  std::filesystem::remove(WithSuffix(path_, "-shm"), ec);
  Log::Error("stored progress '" + path_.string() + "' is unreadable (" + reason + "); moved it aside to '" +
             target.string() + "' and started a fresh store");
  return true;
}

void KeyValueStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = nullptr;
  delete_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace engine
