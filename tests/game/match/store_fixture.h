#pragma once
// A fresh store in a fresh directory for every test, as a fresh installation, and the process-wide values the
// match touches put back to their start.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "game/batting/batting_ui_manager.h"
#include "game/core/app_controller.h"
#include "game/economy/ads_manager.h"
#include "game/match/match_manager.h"
#include "game/match/toss_manager.h"

class FreshInstall : public ::testing::Test {
 protected:
  FreshInstall() {
    std::string pattern = ::testing::TempDir() + "velmora-match-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
    engine::KeyValueStore::ResetInstance(dir_ / "progress.db");
    ResetProcess();
    engine::Random::Global().Seed(7);
  }
  ~FreshInstall() override {
    ResetProcess();
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static engine::KeyValueStore& store() { return engine::KeyValueStore::Instance(); }

 private:
  static void ResetProcess() {
    AppController::ResetForTesting();
    MatchManager::ResetStatics();
    TossManager::ResetStatics();
    AdsManager::ResetStatics();
    BattingUiManager::ResetStatics();
  }
  std::filesystem::path dir_;
};
