#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "ui_test_support.h"

namespace {

using engine::Button;

// Three buttons stacked at the centre, a panel over the left half, a non-blocking overlay over the right half.
constexpr const char* kStack = R"({
  "type": "canvas", "id": "main",
  "children": [
    { "type": "button", "id": "back", "anchor": "center", "size": [1600, 400], "color": "#FFFFFF" },
    { "type": "button", "id": "front", "anchor": "center", "size": [400, 400], "color": "#FFFFFF",
      "children": [ { "type": "text", "id": "label", "anchor": "stretch", "text": "GO", "raycast_target": true } ] },
    { "type": "panel", "id": "blocker", "anchor_min": [0, 0], "anchor_max": [0.3, 1], "color": "#00000080" },
    { "type": "group", "id": "overlay", "anchor_min": [0.7, 0], "anchor_max": [1, 1],
      "canvas_group": { "alpha": 0.5, "blocks_touches": false },
      "children": [ { "type": "panel", "id": "shade", "anchor": "stretch" } ] }
  ]
})";

// On the reference screen back spans x 160 to 1760 and front 760 to 1160, both y 340 to 740. The
// blocker covers x 0 to 576 and the overlay 1344 to 1920, each at full height. The tests pick
// their points from these ranges.
class RoutingTest : public UiTest {
 protected:
  void SetUp() override {
    for (const char* id : {"back", "front"}) {
      // Capturing the pointer by value is enough, as it points at a string literal. The shared
      // list keeps the order of clicks as well as their number.
      layout.Get<Button>(id).AddClickHandler([this, id] { clicks.push_back(id); });
    }
  }
  engine::UiLayout layout = Load(kStack);
  std::vector<std::string> clicks;
};

TEST_F(RoutingTest, ATapReachesOnlyTheTopmostElementUnderIt) {
  Tap({960, 540});        // on the front button's label: the label is no control, its button is
  // x = 660 falls in the gap between the blocker's edge at 576 and front's at 760. The next tap,
  // at 300, is inside back too, but the blocker comes later among the children and takes it, so
  // four taps give three clicks.
  Tap({960 - 300, 540});  // only the back button there
  Tap({300, 540});        // the back button, behind the blocking panel
  Tap({1700, 540});       // the back button, under the overlay that lets touches through
  EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back", "back"}));
  EXPECT_EQ(ui().ObjectAt({300, 540}), &layout.Object("blocker"));
}

TEST_F(RoutingTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
  input.Press({960, 540});
  Frame();
  EXPECT_TRUE(layout.Get<Button>("front").pressed());
  // x = 460 is well left of front's edge at 760, so the release misses the button that took the
  // press.
  input.Drag({960 - 500, 540});
  input.Release();
  Frame(2);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(layout.Get<Button>("front").pressed());
  // Wandering off and back onto the same button still clicks.
  input.Press({960, 540});
  Frame();
  input.Drag({960 - 500, 540});
  Frame();
  // Ten units away from the press in both directions: the release has to land on the same button,
  // not on the same point.
  input.Drag({970, 550});
  input.Release();
  Frame(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"front"}));
}

// The steps build on each other: each one keeps what the earlier ones switched off, and the click
// count carries over.
TEST_F(RoutingTest, DisabledInactiveAndNonInteractableElementsAreSkipped) {
  Button& front = layout.Get<Button>("front");
  front.set_interactable(false);
  Tap({960, 540});
  EXPECT_TRUE(clicks.empty()) << "a disabled button neither clicks nor lets the touch through";
  EXPECT_FALSE(front.Click()) << "nor does it click from code";

  front.object().SetActive(false);
  Tap({960, 540});
  EXPECT_EQ(clicks, (std::vector<std::string>{"back"})) << "an inactive one is not there at all";

  layout.Object("blocker").SetActive(false);
  Tap({300, 540});
  EXPECT_EQ(clicks.size(), 2u) << "a hidden panel no longer blocks";

  // The group sits on the canvas object itself, so back is cut off by an ancestor while its own
  // interactable flag stays as it was.
  layout.Object("main").AddComponent<engine::CanvasGroup>().set_interactable(false);
  Tap({300, 540});
  EXPECT_EQ(clicks.size(), 2u) << "a non-interactable group switches off everything under it";
}

TEST_F(RoutingTest, AButtonHiddenBetweenPressAndReleaseDoesNotClick) {
  input.Press({960, 540});
  Frame();
  // Back lies under the same point, so once front is gone the release falls on a button that never
  // had the press. That must not count as a click on back either.
  layout.Object("front").SetActive(false);
  input.Release();
  Frame(2);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(RoutingTest, HigherCanvasesAreOnTopWhateverTheirOrderOfCreation) {
  auto top = engine::UiLayout::FromString(R"({
    "type": "canvas", "id": "popup", "sort_order": 10,
    "children": [ { "type": "button", "id": "ok", "anchor": "center", "size": [200, 200] } ]
  })",
                                          "popup.json", world);
  std::vector<std::string> popup;
  top.Get<Button>("ok").AddClickHandler([&] { popup.push_back("ok"); });
  // This canvas was built without the Load helper, so the frame that lets it join the UI system
  // has to be run here.
  Frame();
  // At 20 the older canvas beats the popup's 10, and at 0 it loses to it, so one click each proves
  // that the order is read anew after a change.
  layout.Get<engine::Canvas>("main").set_sort_order(20);
  Tap({960, 540});
  layout.Get<engine::Canvas>("main").set_sort_order(0);
  Tap({960, 540});
  EXPECT_EQ(clicks, (std::vector<std::string>{"front"}));
  EXPECT_EQ(popup, (std::vector<std::string>{"ok"}));
}

TEST_F(RoutingTest, ClicksWorkWhileTheGameIsPaused) {
  world.set_time_scale(0.0f);
  Tap(layout.Get<Button>("front"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"front"}));
}

TEST_F(RoutingTest, ScreenAndCanvasCoordinatesFollowTheScreenSize) {
  engine::Input::SetScreenSize(960, 540);  // half the reference: canvas units are two pixels
  const engine::Canvas& canvas = layout.Get<engine::Canvas>("main");
  EXPECT_EQ(engine::UiSystem::ScreenToCanvas(canvas, {480, 270}), glm::vec2(960, 540));
  EXPECT_EQ(engine::UiSystem::CanvasToScreen(canvas, {960, 540}), glm::vec2(480, 270));
  engine::UiRect rect;
  ASSERT_TRUE(ui().ScreenRectOf(layout.Object("front"), rect));
  // Front's 760 to 1160 by 340 to 740 in canvas units, halved.
  EXPECT_EQ(rect, (engine::UiRect{{380, 170}, {580, 370}}));
  Tap({480 - 150, 270});  // the back button, 300 canvas units left of the centre
  EXPECT_EQ(clicks, (std::vector<std::string>{"back"}));

  // A wider screen keeps the height's scale in between: anchors spread, sizes stay.
  engine::Input::SetScreenSize(2400, 1080);
  // No frame runs after the size change, so the query itself has to take the new screen size into
  // account.
  ASSERT_TRUE(ui().ScreenRectOf(layout.Object("front"), rect));
  EXPECT_NEAR(rect.center().x, 1200.0f, 1e-3f);
  EXPECT_NEAR(rect.width(), rect.height(), 1e-3f);
}

TEST_F(RoutingTest, ScaledElementsTakeTouchesOnlyWhereTheyAreDrawn) {
  layout.Object("front").transform().set_local_scale({0.5f, 0.5f, 1.0f});  // 200x200 about its centre
  // At half scale front spans x 860 to 1060. 1110 is inside its unscaled rectangle but outside the
  // drawn one, so back gets that tap, while 1010 still hits front.
  Tap({960 + 150, 540});
  Tap({960 + 50, 540});
  EXPECT_EQ(clicks, (std::vector<std::string>{"back", "front"}));
}

// Two buttons 30 pixels square, 30 apart, on a panel (the screen is the reference's size: a unit is a pixel).
class FingerReachTest : public UiTest {
 protected:
  void SetUp() override {
    engine::Input::SetScreenSize(1920, 1080);
    for (const char* id : {"left", "right"}) {
      layout.Get<Button>(id).AddClickHandler([this, id] { clicks.push_back(id); });
    }
  }
  engine::UiLayout layout = Load(R"({
    "type": "canvas",
    "children": [
      { "type": "panel", "id": "card", "anchor": "center", "size": [600, 300], "color": "#202020" },
      { "type": "button", "id": "left", "anchor": "center", "size": [30, 30], "position": [-30, 0] },
      { "type": "button", "id": "right", "anchor": "center", "size": [30, 30], "position": [30, 0] }
    ]
  })");
  std::vector<std::string> clicks;
};

TEST_F(FingerReachTest, ASmallControlIsReachedOutToTheLeastTouchSizeAndTheNearerOneTakesASharedMargin) {
  // The buttons span x 915 to 945 and 975 to 1005.
  struct Reach {
    float least;
    glm::vec2 at;
    const char* clicked;  // null: nothing
  };
  const Reach cases[] = {
      {0.0f, {950, 540}, nullptr},    // exact rectangles only: the panel takes it
      {44.0f, {950, 540}, "left"},    // within 44 px around the left one's middle
      {44.0f, {930, 560}, "left"},    // above it, still within
      {44.0f, {930, 565}, nullptr},   // beyond the margin
      {44.0f, {970, 540}, "right"},
      {80.0f, {955, 540}, "left"},    // both margins reach here: the nearer wins
      {80.0f, {962, 540}, "right"},
      {120.0f, {980, 540}, "right"},  // on the right one, deep in the left one's margin: a touch on a control stays
  };
  for (const Reach& c : cases) {
    SCOPED_TRACE(testing::Message() << c.least << " px at " << c.at.x << "," << c.at.y);
    ui().set_least_touch_pixels(c.least);
    clicks.clear();
    Tap(c.at);
    EXPECT_EQ(clicks, c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{});
  }
  engine::UiRect reach;
  ui().set_least_touch_pixels(44.0f);
  ASSERT_TRUE(ui().TouchRectOf(layout.Object("left"), reach));
  EXPECT_EQ(reach, (engine::UiRect{{908, 518}, {952, 562}}));
  ASSERT_TRUE(ui().TouchRectOf(layout.Object("card"), reach));
  EXPECT_EQ(reach.width(), 600.0f) << "a control larger than a finger keeps its rectangle";
}

// A list of buttons taller than the list: drags scroll it, taps click, rows out of view take nothing.
class ScrollRoutingTest : public UiTest {
 protected:
  void SetUp() override {
    auto& list = layout.Get<engine::ScrollList>("list");
    for (int i = 0; i < 6; ++i) {
      // AddItem returns the clone, and the handler goes on that clone with its own copy of i, so
      // each row reports its own number.
      auto& row = list.AddItem(layout.Object("row"));
      row.GetComponent<Button>()->AddClickHandler([this, i] { clicks.push_back(i); });
    }
    Frame();
  }
  engine::UiLayout layout = Load(R"({
    "type": "canvas",
    "children": [
      { "type": "scroll_list", "id": "list", "anchor": "center", "size": [400, 300], "spacing": 10 },
      { "type": "button", "id": "row", "template": true, "size": [0, 100], "color": "#FFFFFF" }
    ]
  })");
  std::vector<int> clicks;
};

TEST_F(ScrollRoutingTest, ListHoldsItsItemsAndStacksThemTopDown) {
  auto& list = layout.Get<engine::ScrollList>("list");
  ASSERT_EQ(list.item_count(), 6);
  ui().Layout();
  EXPECT_EQ(list.content_height(), 6 * 100 + 5 * 10);
  EXPECT_EQ(list.max_scroll_offset(), 650 - 300);
  const auto items = list.items();
  // Row 0 touches the list's top edge at 690, and the template's width of 0 has become the list's
  // full 400.
  EXPECT_EQ(items[0]->GetComponent<engine::RectTransform>()->canvas_rect(), (engine::UiRect{{760, 590}, {1160, 690}}));
  EXPECT_FALSE(layout.Object("row").active_self()) << "the template stays hidden and outside the list";
  list.Clear();
  EXPECT_EQ(list.item_count(), 0);
  Frame();
  EXPECT_EQ(list.content().transform().child_count(), 0u);
}

TEST_F(ScrollRoutingTest, DraggingOverARowScrollsInsteadOfClicking) {
  auto& list = layout.Get<engine::ScrollList>("list");
  Tap({960, 640});  // row 0
  input.Press({960, 640});
  Frame();
  input.Drag({960, 700});
  Frame();
  // The finger has moved 900 - 640 = 260 in all, and the offset checked below is that whole
  // distance: nothing is held back for recognising the drag.
  input.Drag({960, 900});
  input.Release();
  Frame(2);
  EXPECT_EQ(list.scroll_offset(), 260.0f) << "the content follows the finger";
  EXPECT_EQ(clicks, (std::vector<int>{0})) << "the drag did not click row 0";
  input.Swipe({960, 400}, {960, 1000}, 3);
  Frame(5);
  EXPECT_EQ(list.scroll_offset(), 350.0f) << "never past the end";
  // At offset 350 row 5 has moved up from 40..140 to 390..490, which contains 430. Row 2 has moved
  // to 720..820, which contains 760 but lies above the list's top edge at 690.
  Tap({960, 430});  // the bottom of the list now shows row 5
  Tap({960, 760});  // above the list: row 2 would sit here unclipped
  EXPECT_EQ(clicks, (std::vector<int>{0, 5}));
}

}  // namespace
