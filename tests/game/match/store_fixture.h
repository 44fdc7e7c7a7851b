#pragma once
// A fresh installation: a store of its own in a directory of its own, and the process-wide values the match
// touches put back to their start. FreshInstall gives one to each test; a test that plays several matches
// makes one FreshInstallation per match, so that no match sees what another stored (a lost semifinal, a
// best score, coins).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "game/batting/batting_ui_manager.h"
#include "game/core/app_controller.h"
#include "game/economy/ads_manager.h"
#include "game/match/match_manager.h"
#include "game/match/toss_manager.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/score_card_manager.h"
#include "game/match/process_values.h"
#include "tests/support/temp_dir.h"

class FreshInstallation {
 public:
  explicit FreshInstallation(std::uint64_t seed = 7) {
    engine::KeyValueStore::ResetInstance(dir_.path() / "progress.db");
    ResetProcessValues();
    engine::Random::Global().Seed(seed);
  }
  // The store closes before its directory goes (dir_ is destroyed after this body).
  ~FreshInstallation() {
    ResetProcessValues();
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
  }
  FreshInstallation(const FreshInstallation&) = delete;
  FreshInstallation& operator=(const FreshInstallation&) = delete;

  const std::filesystem::path& dir() const { return dir_.path(); }

 private:

  TempDir dir_;
};

class FreshInstall : public ::testing::Test {
 protected:
  static engine::KeyValueStore& store() { return engine::KeyValueStore::Instance(); }

 private:
  FreshInstallation installation_;
};
