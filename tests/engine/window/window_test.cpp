// The window and its renderer on a display of the tests' own (Xvfb with Mesa's software rendering): a scene
// draws a frame that is not blank, a text's rectangle holds glyphs, and a button pressed with the mouse
// through SDL shows pressed where it is drawn. Skipped, saying why, where no virtual display starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/camera_brain.h"
#include "engine/camera/view_matrix.h"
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
  AddCamera({0.0f, 1.0f, -5.0f}, {0.0f, 1.0f, 0.0f});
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

// What stands at the camera's right (its transform's right, up x forward) is drawn on the screen's right, and a
// one-sided quad turned to the camera shows its face, mirrored (a left-hander's scale) or not.
TEST_F(WindowTest, WhatStandsAtTheCamerasRightIsDrawnOnTheRightWithItsFrontShowing) {
  const engine::CameraBrain& camera = AddCamera({0.0f, 1.0f, -5.0f}, {0.0f, 1.0f, 0.0f});
  engine::SceneObject& quad = world_.CreateObject("quad");
  auto& look = quad.AddComponent<engine::MeshRenderer>();
  look.mesh = std::make_shared<const engine::Mesh>(engine::Quad({1.0f, 1.0f}));
  look.materials[0].color = {0.9f, 0.1f, 0.1f, 1.0f};
  quad.transform().set_position(glm::vec3(0.0f, 1.0f, 0.0f) + 1.5f * camera.object().transform().right());
  quad.transform().set_euler_angles({0.0f, 180.0f, 0.0f});  // its face, +z, towards the camera
  const auto red = [](std::uint32_t c) { return ((c >> 16) & 0xFF) > 2 * ((c >> 8) & 0xFF); };
  const int right_of_middle = kWidth / 2 + static_cast<int>(kHeight * 0.5f * 1.5f / (5.0f * std::tan(glm::radians(30.0f))));
  for (const float x_scale : {1.0f, -1.0f}) {
    SCOPED_TRACE(x_scale);
    quad.transform().set_local_scale({x_scale, 1.0f, 1.0f});
    const std::vector<std::uint8_t> frame = Frame();
    EXPECT_TRUE(red(ColorAt(frame, right_of_middle, kHeight / 2))) << "drawn on the right";
    EXPECT_FALSE(red(ColorAt(frame, kWidth - right_of_middle, kHeight / 2))) << "not on the left";
  }
}

TEST_F(WindowTest, TheSkyFadesFromTheHorizonUpToTheZenith) {
  AddCamera({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 10.0f});  // level: the horizon across the middle of the picture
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

TEST_F(WindowTest, ARendererSeenSmallDrawsItsFarMeshInstead) {
  AddCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  engine::SceneObject& ball = world_.CreateObject("ball");
  auto& look = ball.AddComponent<engine::MeshRenderer>();
  look.mesh = std::make_shared<const engine::Mesh>(engine::Sphere(0.5f, 16, 8));
  look.far_mesh = std::make_shared<const engine::Mesh>(engine::Box({1.0f, 1.0f, 1.0f}));
  // 640x360 at 0.75 is 270 rows for the 60 degree view: a metre fills 40 of them at about 5.8 m.
  for (const auto& [distance, far] : {std::pair{3.0f, false}, {5.0f, false}, {7.0f, true}, {60.0f, true}}) {
    ball.transform().set_position({0.0f, 0.0f, distance});
    Frame();
    EXPECT_EQ(renderer_.triangles(), (far ? look.far_mesh : look.mesh)->triangle_count()) << distance << " m";
  }
  look.far_mesh = nullptr;
  Frame();
  EXPECT_EQ(renderer_.triangles(), look.mesh->triangle_count()) << "without a far mesh the mesh draws at any distance";
}

// A white floor seen from above and in front, the sun coming down at 45 degrees from the -x side: a cube floating
// over the middle throws its shadow towards +x. Where on the screen a floor point lands, as the renderer's camera
// sees it.
class ShadowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    fov_ = AddCamera(kEye, {0.0f, 0.0f, 0.0f}).field_of_view();
    engine::RenderSettings& s = world_.GetSystem<engine::RenderSystem>().settings;
    s.light_direction = {1.0f, -1.0f, 0.0f};
    s.fog_start = 500.0f;
    Solid("floor", {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}).cast_shadows = false;
  }
  engine::MeshRenderer& Solid(const char* name, glm::vec3 at, glm::vec3 size) {
    engine::SceneObject& o = world_.CreateObject(name);
    o.transform().set_position(at);
    auto& look = o.AddComponent<engine::MeshRenderer>();
    look.mesh = std::make_shared<const engine::Mesh>(engine::Box(size));
    look.materials[0].color = {1.0f, 1.0f, 1.0f, 1.0f};
    return look;
  }
  // The red of the floor at a point on it.
  int FloorRedAt(const std::vector<std::uint8_t>& frame, glm::vec3 p) const {
    const glm::mat4 view = engine::ViewMatrix(kEye, engine::Transform::LookRotation(-kEye));
    const glm::vec4 clip = glm::perspective(glm::radians(fov_), static_cast<float>(kWidth) / kHeight, 0.1f, 1500.0f) *
                           view * glm::vec4(p, 1.0f);
    const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
    const int y = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * kHeight);
    return static_cast<int>(ColorAt(frame, x, y) >> 16);
  }
  static constexpr glm::vec3 kEye{0.0f, 10.0f, -6.0f};
  float fov_ = 60.0f;
};

TEST_F(ShadowTest, ACasterDarkensTheFloorWhereTheSunSendsItsShadowAtTheQualitiesThatHaveThem) {
  Solid("cube", {0.0f, 1.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
  // Laid along the light, the cube's points (x, y) land at x + y: its shadow spans x 0.5 .. 2.5.
  for (const auto& [quality, shadowed] : {std::pair{0, false}, {1, false}, {2, true}, {3, true}}) {
    world_.GetSystem<engine::RenderSystem>().set_quality(quality);
    const std::vector<std::uint8_t> frame = Frame();
    const int shade = FloorRedAt(frame, {1.5f, 0.0f, 0.0f}), sunlit = FloorRedAt(frame, {-1.5f, 0.0f, 0.0f});
    if (shadowed) {
      EXPECT_LT(shade, sunlit * 3 / 4) << "quality " << quality << ": the shadow is on the floor";
    } else {
      EXPECT_NEAR(shade, sunlit, 2) << "quality " << quality << " has no shadows";
    }
  }
}

TEST_F(ShadowTest, ShadowsLaidFlatOverOneAnotherDarkenTheFloorOnce) {
  // Two cubes whose shadows overlap for z 0.1 .. 0.5.
  Solid("near cube", {0.0f, 1.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
  Solid("far cube", {0.0f, 1.5f, 0.6f}, {1.0f, 1.0f, 1.0f});
  world_.GetSystem<engine::RenderSystem>().set_quality(2);
  const std::vector<std::uint8_t> frame = Frame();
  const int one = FloorRedAt(frame, {1.5f, 0.0f, -0.3f}), both = FloorRedAt(frame, {1.5f, 0.0f, 0.3f});
  EXPECT_LT(one, FloorRedAt(frame, {-1.5f, 0.0f, 0.0f}) * 3 / 4) << "in the shadow";
  EXPECT_NEAR(both, one, 2);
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
