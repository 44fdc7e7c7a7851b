#pragma once
// A world with scripted input and a helper to tap UI elements where they are on the screen.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

class UiTest : public ::testing::Test {
 protected:
  engine::UiLayout Load(std::string_view json) {
    engine::UiLayout layout = engine::UiLayout::FromString(json, "test.json", world);
    Frame();  // canvases join the UI system when they become active
    return layout;
  }
  void Frame(int frames = 1) { world.RunFrames(frames); }
  engine::UiSystem& ui() { return world.GetSystem<engine::UiSystem>(); }
  glm::vec2 At(const engine::Component& element) { return ui().ScreenCenterOf(element); }
  // Down in one frame, up in the next.
  void Tap(glm::vec2 point) {
    input.Tap(point);
    Frame(2);
  }
  void Tap(const engine::Component& element) { Tap(At(element)); }

  engine::World world;
  engine::ScriptedInput input;
};
