// Flushes asked for while a frame runs go out as one commit at the frame's end; between frames, and at
// shutdown, a flush commits at once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "tests/support/frame_times.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

// What another program, or the next run after a crash, finds in the file right now.
std::optional<int> StoredInt(const fs::path& db, const std::string& key) {
  sqlite3* raw = nullptr;
  std::optional<int> out;
  if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(raw);
  return out;
}

// The game's flushing callers in miniature: whatever it is given runs in its frame or its destruction.
class Play : public engine::Component {
 public:
  std::function<void()> on_frame;
  std::function<void()> on_destroy;

 protected:
  void OnFrame() override {
    const auto call = on_frame;  // a copy: the call may replace on_frame
    if (call) call();
  }
  void OnDestroy() override {
    if (on_destroy) on_destroy();
  }
};

class FrameCommit : public ::testing::Test {
 protected:
  FrameCommit() : play(world.CreateObject("play").AddComponent<Play>()) { world.Step(kFrame); }

  // A delivery's bookkeeping: the batsman's row, the shot, the innings, each flushed on its own.
  void Deliver(int runs) {
    store.SetInt("BeatYourBestScore", runs);
    EXPECT_TRUE(store.Flush());
    store.SetInt("thisInning4", runs / 4);
    EXPECT_TRUE(store.Flush());
    store.SetInt("mTotalScore", runs);
    EXPECT_TRUE(store.Flush());
  }

  TempDir dir;
  const fs::path db = dir.path() / "progress.db";
  KeyValueStore store{db};
  engine::World world;
  Play& play;
};

TEST_F(FrameCommit, TheFlushesOfOneFrameAreOneCommitAtItsEnd) {
  const auto commits = store.commit_count();
  std::optional<int> stored_mid_frame;
  play.on_frame = [&] {
    Deliver(4);
    EXPECT_TRUE(store.commit_requested());
    EXPECT_EQ(store.GetInt("mTotalScore"), 4) << "reads see the writes at once";
    stored_mid_frame = StoredInt(db, "BeatYourBestScore");
  };
  world.Step(kFrame);
  EXPECT_FALSE(stored_mid_frame.has_value()) << "committed before the frame ended";
  EXPECT_EQ(store.commit_count(), commits + 1);
  EXPECT_FALSE(store.commit_requested());
  EXPECT_EQ(store.pending_count(), 0u);
  EXPECT_EQ(StoredInt(db, "BeatYourBestScore"), 4);
  EXPECT_EQ(StoredInt(db, "thisInning4"), 1);
  EXPECT_EQ(StoredInt(db, "mTotalScore"), 4);

  // Every frame gets its own commit; a frame that flushes nothing costs nothing.
  play.on_frame = [&] { Deliver(6); };
  world.Step(kFrame);
  EXPECT_EQ(store.commit_count(), commits + 2);
  EXPECT_EQ(StoredInt(db, "mTotalScore"), 6);
  play.on_frame = {};
  world.RunFrames(3, kFrame);
  EXPECT_EQ(store.commit_count(), commits + 2);
}

TEST_F(FrameCommit, FlushesFromTheFramesLastMomentsJoinItsCommit) {
  // A wicket's bookkeeping runs as the fielder's object goes and in an end-of-frame sequence: both come after
  // the frame's ordinary hooks, and the commit must still wait for them.
  Play& leaving = world.CreateObject("leaving").AddComponent<Play>();
  world.Step(kFrame);
  leaving.on_destroy = [&] {
    store.SetInt("mWickets", 1);
    store.Flush();
  };
  const auto commits = store.commit_count();
  play.on_frame = [&] {
    play.on_frame = {};
    Deliver(0);
    leaving.object().Destroy();
    play.StartSequence([](KeyValueStore* s) -> engine::Sequence {
      co_await engine::EndOfFrame();
      s->SetInt("mBallsPlayed", 1);
      s->Flush();
    }(&store));
  };
  world.Step(kFrame);
  EXPECT_EQ(store.commit_count(), commits + 1);
  EXPECT_EQ(store.pending_count(), 0u);
  EXPECT_EQ(StoredInt(db, "mWickets"), 1);
  EXPECT_EQ(StoredInt(db, "mBallsPlayed"), 1);
  EXPECT_EQ(StoredInt(db, "mTotalScore"), 0);
}

TEST_F(FrameCommit, BetweenFramesEveryFlushCommitsAtOnce) {
  // Start-up, the tools and a world that is not stepping: nothing would come to end a frame.
  const auto commits = store.commit_count();
  Deliver(4);
  EXPECT_EQ(store.commit_count(), commits + 3);
  EXPECT_FALSE(store.commit_requested());
  EXPECT_EQ(StoredInt(db, "mTotalScore"), 4);

  world.RegisterScene(1, "built", [&](engine::World&, engine::Scene&) { Deliver(8); });
  world.LoadSceneNow(1);
  EXPECT_EQ(store.commit_count(), commits + 6);
  EXPECT_EQ(StoredInt(db, "mTotalScore"), 8);
}

TEST_F(FrameCommit, ShutdownAndAStoreEndingInAFrameCommitAtOnce) {
  const fs::path shared = dir.path() / "shared.db";
  KeyValueStore::ResetInstance(shared);
  auto local = std::make_unique<KeyValueStore>(dir.path() / "local.db");
  const fs::path local_path = local->path();
  std::optional<int> shared_after_shutdown, local_after_reset;
  play.on_frame = [&] {
    play.on_frame = {};
    KeyValueStore::Instance().SetInt("Coins", 250);
    KeyValueStore::Instance().Flush();
    EXPECT_TRUE(KeyValueStore::Shutdown());  // a quit from a button: the frame's end is never waited for
    shared_after_shutdown = StoredInt(shared, "Coins");

    local->SetInt("Xp", 30);
    local->Flush();
    local.reset();  // its request must not outlive it
    local_after_reset = StoredInt(local_path, "Xp");
  };
  world.Step(kFrame);
  EXPECT_EQ(shared_after_shutdown, 250);
  EXPECT_EQ(local_after_reset, 30);
  KeyValueStore::SetInstanceForTesting(nullptr);
}

TEST_F(FrameCommit, AFailedCommitAtTheFrameEndIsLoggedAndKeptForTheNextFlush) {
  store.SetInt("Coins", 1);
  ASSERT_TRUE(store.Flush());
  sqlite3* other = nullptr;  // another copy of the game holding the write lock
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  engine::Log::Capture log;
  play.on_frame = [&] {
    store.SetInt("Coins", 250);
    EXPECT_TRUE(store.Flush()) << "the outcome is only known at the frame's end";
  };
  world.Step(kFrame);
  EXPECT_TRUE(log.Contains("could not save 1 stored values")) << (log.lines().empty() ? "" : log.lines().back());
  EXPECT_EQ(store.pending_count(), 1u);
  EXPECT_FALSE(store.commit_requested()) << "a failed commit waits for the next flush, not for every frame";
  EXPECT_EQ(store.GetInt("Coins"), 250);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  play.on_frame = {};
  world.Step(kFrame);
  EXPECT_EQ(StoredInt(db, "Coins"), 1) << "no flush was asked for, so nothing is retried";
  play.on_frame = [&] {
    store.SetInt("Xp", 10);
    store.Flush();
  };
  world.Step(kFrame);
  EXPECT_EQ(store.pending_count(), 0u);
  EXPECT_EQ(StoredInt(db, "Coins"), 250);
  EXPECT_EQ(StoredInt(db, "Xp"), 10);
}

// A run writes a few values at every delivery; the log beside the file must not grow with the length of the run,
// and a checkpoint (the end of a match, leaving a scene) empties it, at the frame's end when asked inside one.
TEST_F(FrameCommit, TheLogStaysNearTheStoresSizeAndACheckpointEmptiesIt) {
  const fs::path log_file = fs::path(db.string() + "-wal");
  const auto log_size = [&] { return fs::exists(log_file) ? fs::file_size(log_file) : 0; };
  std::uintmax_t largest = 0;
  int ball = 0;
  play.on_frame = [&] {
    store.SetString("PlayersName0" + std::to_string(ball % 11), std::string(200, 'a' + ball % 26));
    Deliver(++ball);
  };
  for (int frame = 0; frame < 300; ++frame) {  // a long match of deliveries
    world.Step(kFrame);
    largest = std::max(largest, log_size());
  }
  EXPECT_LT(largest, 256u * 1024) << "the log grew with the run";

  std::optional<int> at_the_call;
  play.on_frame = [&] {
    play.on_frame = {};
    Deliver(1000);
    EXPECT_TRUE(store.Checkpoint());
    at_the_call = StoredInt(db, "mTotalScore");
  };
  world.Step(kFrame);
  EXPECT_EQ(at_the_call, ball) << "inside a frame the checkpoint waits for the frame's commit";
  EXPECT_EQ(log_size(), 0u);
  EXPECT_EQ(StoredInt(db, "mTotalScore"), 1000);

  Deliver(1001);
  EXPECT_GT(log_size(), 0u);
  EXPECT_TRUE(store.Checkpoint());
  EXPECT_EQ(log_size(), 0u);
}

}  // namespace
