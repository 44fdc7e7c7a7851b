// The window and its renderer on a display of the tests' own (Xvfb with Mesa's software rendering): a scene
// draws a frame that is not blank, a text's rectangle holds glyphs, and a button pressed with the mouse
// through SDL shows pressed where it is drawn. Skipped, saying why, where no virtual display starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "window_fixture.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class WindowTest : public WindowFixture {
 protected:
  WindowTest() : WindowFixture(kWidth, kHeight) {}
};

TEST_F(WindowTest, AMeshSeenByTheCameraIsDrawnOverTheSky) {
  engine::SceneObject& camera = world_.CreateObject("camera");
  camera.transform().set_position({0.0f, 1.0f, -5.0f});
  camera.transform().LookAt({0.0f, 1.0f, 0.0f});
  camera.AddComponent<engine::CameraBrain>();
  engine::SceneObject& cube = world_.CreateObject("cube");
  cube.transform().set_position({0.0f, 1.0f, 0.0f});
  auto& look = cube.AddComponent<engine::MeshRenderer>();
  look.mesh = std::make_shared<const engine::Mesh>(engine::Box({1.0f, 1.0f, 1.0f}));
  look.materials[0].color = {0.9f, 0.1f, 0.1f, 1.0f};
  const std::vector<std::uint8_t> frame = Frame();
  const engine::UiRect whole{{0.0f, 0.0f}, {static_cast<float>(kWidth), static_cast<float>(kHeight)}};
  const engine::UiRect middle{{kWidth / 2.0f - 10.0f, kHeight / 2.0f - 10.0f},
                              {kWidth / 2.0f + 10.0f, kHeight / 2.0f + 10.0f}};
  EXPECT_GT(ColorsIn(frame, whole).size(), 1u) << "a blank frame";
  for (const std::uint32_t c : ColorsIn(frame, middle))
    EXPECT_GT((c >> 16) & 0xFF, 2 * ((c >> 8) & 0xFF)) << "the red cube is in the middle";
}

TEST_F(WindowTest, TheSkyFadesFromTheHorizonUpToTheZenith) {
  engine::SceneObject& camera = world_.CreateObject("camera");
  camera.transform().set_position({0.0f, 1.0f, 0.0f});
  camera.transform().LookAt({0.0f, 1.0f, 10.0f});  // level: the horizon across the middle of the picture
  camera.AddComponent<engine::CameraBrain>();
  engine::RenderSettings& sky = world_.GetSystem<engine::RenderSystem>().settings;
  sky.sky = {0.0f, 0.0f, 1.0f, 1.0f};
  sky.sky_horizon = {1.0f, 1.0f, 1.0f, 1.0f};
  const std::vector<std::uint8_t> frame = Frame();
  const auto red_at = [&](int x, int y) { return frame[(static_cast<std::size_t>(y) * kWidth + x) * 4]; };
  const int x = kWidth / 2;
  EXPECT_GT(red_at(x, kHeight / 2 - 4), 200) << "near the horizon the sky is the horizon's white";
  EXPECT_LT(red_at(x, 1), 120) << "high up it is the zenith's blue";
  EXPECT_GT(red_at(x, kHeight / 4), red_at(x, 1)) << "and in between it fades";
}

TEST_F(WindowTest, ATextHoldsGlyphsAndAButtonPressedWithTheMouseShowsPressed) {
  engine::UiLayout layout = engine::UiLayout::FromString(R"({
    "type": "canvas",
    "children": [
      { "type": "text", "id": "title", "anchor": "top", "position": [0, -100], "size": [800, 120],
        "text": "VELMORA", "font_size": 96, "color": "#FFFFFFFF" },
      { "type": "button", "id": "go", "anchor": "center", "position": [0, -200], "size": [400, 160], "color": "#2080F0FF" }
    ]
  })",
                                                         "window_test.json", world_);
  Frame();
  engine::UiSystem& ui = world_.GetSystem<engine::UiSystem>();
  engine::UiRect title, go;
  ASSERT_TRUE(ui.ScreenRectOf(layout.Object("title"), title));
  ASSERT_TRUE(ui.ScreenRectOf(layout.Object("go"), go));
  const std::vector<std::uint8_t> idle = Frame();
  EXPECT_GE(ColorsIn(idle, title).size(), 3u) << "glyphs bring their letters and the soft edges between";

  Click(go.center(), SDL_MOUSEBUTTONDOWN);
  Frame();
  const std::vector<std::uint8_t> pressed = Frame();
  EXPECT_TRUE(layout.Get<engine::Button>("go").pressed());
  EXPECT_NE(ColorsIn(idle, go), ColorsIn(pressed, go)) << "the pressed tint shows";
  Click(go.center(), SDL_MOUSEBUTTONUP);
  Frame();
  EXPECT_FALSE(layout.Get<engine::Button>("go").pressed());
}

}  // namespace
