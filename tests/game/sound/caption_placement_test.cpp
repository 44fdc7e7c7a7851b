// The caption keeps clear of the panels along the bottom of the screen: it rests at its own place, rises above the
// highest panel that is shown under it, and ignores panels that are hidden or off to its side.
#include "game/sound/caption_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "tests/support/presentation_fixture.h"

namespace {

constexpr const char* kScreen = R"({
  "type": "canvas", "id": "Screen", "reference_resolution": [1920, 1080], "match": 0.5,
  "children": [
    {"type": "panel", "id": "scoreBar", "anchor": "bottom", "position": [0, 20], "size": [1640, 120]},
    {"type": "panel", "id": "shots", "anchor": "bottom", "position": [0, 170], "size": [900, 100]},
    {"type": "panel", "id": "aside", "anchor": "bottom_right", "position": [-40, 60], "size": [200, 600]},
    {"type": "panel", "id": "captionBox", "anchor": "bottom", "position": [0, 36], "size": [1100, 80]}
  ]
})";

class CaptionPlacementTest : public PresentationTest {
 protected:
  CaptionPlacementTest() : layout(engine::UiLayout::FromString(kScreen, "screen", world)) {
    place = &layout.root().AddComponent<CaptionPlacement>();
    place->box = &Rect("captionBox");
    for (const char* id : {"scoreBar", "shots", "aside"}) place->panels.push_back(&Rect(id));
    world.FlushCreated();
  }
  engine::RectTransform& Rect(const char* id) { return layout.Get<engine::RectTransform>(id); }
  // A frame with the UI laid out first, as a drawn frame lays it out.
  float Frame() {
    world.GetSystem<engine::UiSystem>().Layout();
    world.Step(kFrame);
    return place->box->anchored_position().y;
  }

  engine::UiLayout layout;
  CaptionPlacement* place = nullptr;
};

TEST_F(CaptionPlacementTest, ItSitsAboveTheHighestPanelShownUnderIt) {
  const struct {
    bool score_bar, shots, aside;
    float bottom;
  } cases[] = {
      {false, false, false, 36.0f},                                    // nothing under it: its own place
      {true, false, false, 140.0f + 14},                               // above the score bar
      {true, true, false, 270.0f + 14},                                // above the shot buttons over the score bar
      {false, true, false, 270.0f + 14}, {false, false, true, 36.0f},  // a tall panel off to its side leaves it be
      {true, false, true, 140.0f + 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score_bar << c.shots << c.aside);
    Rect("scoreBar").object().SetActive(c.score_bar);
    Rect("shots").object().SetActive(c.shots);
    Rect("aside").object().SetActive(c.aside);
    Frame();  // the panels' new layout, then the caption follows
    EXPECT_FLOAT_EQ(Frame(), c.bottom);
    EXPECT_FLOAT_EQ(place->box->anchored_position().x, 0.0f);
  }
}

TEST_F(CaptionPlacementTest, RisenPastItsCeilingItStandsUnderTheTopInstead) {
  place->ceiling = 200.0f;
  place->top_margin = 150.0f;
  Rect("aside").object().SetActive(false);
  Rect("shots").object().SetActive(false);
  Frame();
  const float height = layout.root().GetComponent<engine::RectTransform>()->canvas_rect().height();
  ASSERT_GT(height, 0.0f);
  EXPECT_FLOAT_EQ(Frame(), 140.0f + 14) << "above the score bar it stays low";
  Rect("shots").object().SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(Frame(), height - 150.0f - 80.0f) << "over the shot buttons it would stand over the play";
}

TEST_F(CaptionPlacementTest, AHiddenCaptionIsLeftWhereItIs) {
  Rect("captionBox").object().SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(Frame(), 36.0f);
  Rect("captionBox").object().SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(Frame(), 270.0f + 14);
}

}  // namespace
