#pragma once
// A fresh installation for the economy: a store of its own, a coin keeper with a known balance and a local
// clock the test sets, in a world stepped a frame at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "game/economy/currency_manager.h"
#include "tests/support/frame_times.h"
#include "tests/support/temp_dir.h"
inline constexpr std::uint64_t kHour = 3600ULL * engine::Clock::kTicksPerSecond;

class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() {
    engine::KeyValueStore::ResetInstance(store_path());
    now = engine::Clock::ToTicks(engine::DateTime{2026, 3, 14, 9, 0, 0});
    engine::Clock::SetSource([this] { return now; });
  }
  ~EconomyTest() override {
    engine::Clock::SetSource({});
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
  }
  std::filesystem::path store_path() const { return dir_.path() / "progress.db"; }
  // What the next run of the game finds: the store flushed at exit and opened again.
  void Restart() {
    ASSERT_TRUE(engine::KeyValueStore::Shutdown());
    engine::KeyValueStore::ResetInstance(store_path());
  }
  static engine::KeyValueStore& store() { return engine::KeyValueStore::Instance(); }
  static int coins() { return store().GetInt(PrefsKeys::Coins, -1); }
  CurrencyManager& Keeper(engine::World& w, int balance) {
    store().SetInt(PrefsKeys::Coins, balance);
    store().SetInt(PrefsKeys::firstTimeUpdate, PrefsKeys::kFlagSet);
    auto& keeper = w.CreateObject("coin keeper").AddComponent<CurrencyManager>();
    w.FlushCreated();
    return keeper;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  std::uint64_t now = 0;

 private:
  TempDir dir_;

 protected:
  engine::Log::Capture log;
  engine::World world;
};
