#pragma once
// A world that is stepped in frames of 1/60 s, a fresh store, and the process-wide values the presentation
// reads put back to their start.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/app_controller.h"
#include "game/match/process_values.h"
#include "game/presentation/win_team_show.h"
#include "tests/support/frame_times.h"
#include "tests/support/shipped_animations.h"

inline const std::filesystem::path kAssets = VELMORA_SOURCE_ASSETS;

class PresentationTest : public ::testing::Test {
 protected:
  PresentationTest() {
    std::string pattern = ::testing::TempDir() + "velmora-presentation-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
    engine::KeyValueStore::ResetInstance(dir_ / "progress.db");
    ResetProcessValues();
    engine::Random::Global().Seed(11);
  }
  ~PresentationTest() override {
    ResetProcessValues();
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Steps frames until `seconds` of game time have passed since the world began.
  void RunTo(double seconds) {
    while (world.time().time < seconds - 1e-6) world.Step(kFrame);
  }
  // The same on the unscaled clock.
  void RunToReal(double seconds) {
    while (world.time().unscaled_time < seconds - 1e-6) world.Step(kFrame);
  }

  engine::Log::Capture log;
  std::filesystem::path dir_;
  engine::World world;
};
