// A process killed outright in the middle of flushing: every flush it finished is there, the one it was in is
// either wholly there or wholly absent, and the file opens without complaint. Killed inside a frame, it loses
// that frame's flushed writes and nothing older.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::KeyValueStore;

// Large flushes, so that a kill at a random moment lands inside one.
constexpr int kKeys = 400;

std::string Payload(int generation, int key) {
  return std::to_string(generation) + ":" + std::to_string(key) + ":" +
         std::string(120, static_cast<char>('a' + key % 26));
}

// Runs in the child: flushes generation after generation and reports each finished one through the pipe.
[[noreturn]] void FlushForever(const std::filesystem::path& path, int report_fd) {
  KeyValueStore store(path);
  int generation = store.GetInt("generation");
  for (;;) {
    ++generation;
    for (int k = 0; k < kKeys; ++k) {
      store.SetInt("n" + std::to_string(k), generation);
      store.SetString("s" + std::to_string(k), Payload(generation, k));
    }
    store.SetInt("generation", generation);
    if (!store.Flush()) _exit(2);
    if (write(report_fd, &generation, sizeof generation) != sizeof generation) _exit(3);
  }
}

TEST(KeyValueStoreCrash, KillDuringFlushKeepsEveryCompletedFlush) {
  TempDir dir;
  const auto path = dir.path() / "progress.db";
  std::mt19937 rng(20240611);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      FlushForever(path, fds[1]);
    }
    close(fds[1]);

    const int wanted = 2 + static_cast<int>(rng() % 4);
    int reports = 0;
    int last_done = 0;
    int generation = 0;
    while (reports < wanted && read(fds[0], &generation, sizeof generation) == sizeof generation) {
      ++reports;
      last_done = generation;
    }
    usleep(static_cast<useconds_t>(rng() % 4000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &generation, sizeof generation) == sizeof generation) last_done = generation;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the flusher stopped by itself with status " << status;
    ASSERT_EQ(reports, wanted);

    engine::Log::Capture log;
    KeyValueStore store(path);
    ASSERT_TRUE(store.is_open());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const int stored = store.GetInt("generation");
    EXPECT_GE(stored, last_done) << "a completed flush was lost";
    EXPECT_LE(stored, last_done + 1);
    int mismatches = 0;
    for (int k = 0; k < kKeys; ++k) {
      mismatches += store.GetInt("n" + std::to_string(k)) != stored;
      mismatches += store.GetString("s" + std::to_string(k)) != Payload(stored, k);
    }
    EXPECT_EQ(mismatches, 0) << "a flush was only partly stored";
  }
}

// Flushes the frame number twice a frame, as the scoring does, and is killed in the middle of frame kKilledIn.
class FlushEveryFrame : public engine::Component {
 public:
  static constexpr int kKilledIn = 4;
  KeyValueStore* store = nullptr;

 protected:
  void OnFrame() override {
    ++frame_;
    store->SetInt("frame", frame_);
    store->Flush();
    store->SetInt("frame again", frame_);
    store->Flush();
    if (frame_ == kKilledIn) kill(getpid(), SIGKILL);
  }

 private:
  int frame_ = 0;
};

TEST(KeyValueStoreCrash, KillInsideAFrameLosesThatFrameOnly) {
  TempDir dir;
  const auto path = dir.path() / "progress.db";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store(path);
    engine::World world;
    world.CreateObject("scorer").AddComponent<FlushEveryFrame>().store = &store;
    world.RunFrames(FlushEveryFrame::kKilledIn + 1);
    _exit(2);  // the kill never came
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the player stopped by itself with status " << status;

  engine::Log::Capture log;
  KeyValueStore store(path);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(store.GetInt("frame"), FlushEveryFrame::kKilledIn - 1);
  EXPECT_EQ(store.GetInt("frame again"), FlushEveryFrame::kKilledIn - 1);
}

}  // namespace
