#pragma once
// A fresh installation for the menu's logic: a store of its own and the app state at its start, in a world
// whose panels are plain objects the test builds.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/app_controller.h"
#include "tests/support/frame_times.h"
#include "tests/support/temp_dir.h"

class MenusTest : public ::testing::Test {
 protected:
  MenusTest() {
    engine::KeyValueStore::ResetInstance(dir_.path() / "progress.db");
    AppController::ResetForTesting();
  }
  ~MenusTest() override {
    AppController::ResetForTesting();
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
  }
  static engine::KeyValueStore& store() { return engine::KeyValueStore::Instance(); }
  engine::SceneObject* Panel(const char* name, bool active = false) {
    engine::SceneObject& o = world.CreateObject(name);
    o.SetActive(active);
    return &o;
  }

 private:
  TempDir dir_;

 protected:
  engine::Log::Capture log;
  engine::World world;
};
