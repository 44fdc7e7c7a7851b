// A canvas's scale mode: letterboxed canvases keep their aspect centred with bars nothing can touch, stretched
// ones fill the screen non-uniformly; layout, hit-testing and the canvas coordinates of touches all follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "ui_test_support.h"

namespace {

using engine::Button;

std::string Layout(const std::string& mode) {
  return R"({ "type": "canvas", "id": "hud", "scale_mode": ")" + mode + R"(",
    "children": [
      { "type": "button", "id": "corner", "anchor": "bottom_left", "size": [200, 200], "color": "#FFFFFF" },
      { "type": "button", "id": "middle", "anchor": "center", "size": [400, 400], "color": "#FFFFFF" },
      { "type": "slider", "id": "volume", "anchor": "top", "position": [0, -100], "size": [1000, 100],
        "color": "#FFFFFF", "min": 0, "max": 10 }
    ] })";
}

class ScaleModeTest : public UiTest {
 protected:
  engine::UiRect RectOf(const engine::UiLayout& layout, const char* id) {
    engine::UiRect rect;
    EXPECT_TRUE(ui().ScreenRectOf(layout.Object(id), rect)) << id;
    return rect;
  }
  void Count(const engine::UiLayout& layout) {
    for (const char* id : {"corner", "middle"}) {
      layout.Get<Button>(id).AddClickHandler([this, id] { clicks.push_back(id); });
    }
  }
  std::vector<std::string> clicks;
};

TEST_F(ScaleModeTest, ALetterboxedCanvasKeepsItsAspectCentredAndItsBarsTakeNoTouches) {
  engine::Input::SetScreenSize(2400, 1080);  // wider than 16:9: bars left and right, 240 pixels each
  const engine::UiLayout layout = Load(Layout("letterbox"));
  Count(layout);
  EXPECT_EQ(RectOf(layout, "corner"), (engine::UiRect{{240, 0}, {440, 200}}));
  EXPECT_EQ(RectOf(layout, "middle"), (engine::UiRect{{1000, 340}, {1400, 740}}));
  Tap({100, 100});  // in the left bar, where an unboxed corner button would be
  Tap({300, 100});
  EXPECT_EQ(clicks, (std::vector<std::string>{"corner"}));

  engine::Input::SetScreenSize(960, 1080);  // narrower: bars above and below, the reference at half size
  EXPECT_EQ(RectOf(layout, "corner"), (engine::UiRect{{0, 270}, {100, 370}}));
  EXPECT_EQ(engine::UiSystem::ScreenToCanvas(layout.Get<engine::Canvas>("hud"), {480, 540}), glm::vec2(960, 540));
  Tap({50, 100});  // below the canvas
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ScaleModeTest, AStretchedCanvasFillsTheScreenAndTouchesLandInItsUnits) {
  engine::Input::SetScreenSize(960, 1080);  // half the width, the full height
  const engine::UiLayout layout = Load(Layout("stretch"));
  Count(layout);
  EXPECT_EQ(RectOf(layout, "middle"), (engine::UiRect{{380, 340}, {580, 740}}));
  EXPECT_EQ(RectOf(layout, "corner"), (engine::UiRect{{0, 0}, {100, 200}}));
  Tap({390, 540});  // 10 pixels inside the middle button's left edge: 20 canvas units
  Tap({370, 540});
  EXPECT_EQ(clicks, (std::vector<std::string>{"middle"}));

  // A slider dragged across three quarters of its drawn width moves three quarters of its range.
  auto& volume = layout.Get<engine::Slider>("volume");
  const engine::UiRect track = RectOf(layout, "volume");
  input.Press({track.min.x, track.center().y});
  Frame();
  input.Drag({track.min.x + track.width() * 0.75f, track.center().y});
  input.Release();
  Frame(2);
  EXPECT_NEAR(volume.value(), 7.5f, 0.05f);
}

TEST_F(ScaleModeTest, AnUnknownScaleModeNamesTheFileAndTheCanvas) {
  try {
    engine::UiLayout::FromString(Layout("zoom"), "hud.json", world);
    FAIL() << "an unknown scale mode was taken";
  } catch (const engine::UiLayoutError& e) {
    EXPECT_EQ(e.file(), "hud.json");
    EXPECT_EQ(e.element(), "hud");
    const std::string what = e.what();
    EXPECT_NE(what.find("scale_mode"), std::string::npos) << what;
    EXPECT_NE(what.find("zoom"), std::string::npos) << what;
    EXPECT_NE(what.find("letterbox"), std::string::npos) << "says what it takes: " << what;
  }
  EXPECT_EQ(world.Find("hud"), nullptr) << "nothing is built";
}

}  // namespace
