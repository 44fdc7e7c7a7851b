/*
 * Presses and drags on a joystick built from a JSON layout and reads the result as the Horizontal
 * and Vertical axes. Scripted touches reach the stick when the world runs a frame; the stick
 * divides the finger's offset from its centre by its radius and publishes that as virtual axis
 * values. The tests also check that release, hiding and touches elsewhere leave the axes at zero.
 */
#include "engine/ui/virtual_joystick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Input;

// The knob covers the middle of the stick, so it is no raycast target: a press at the centre has
// to reach the joystick beneath it.
constexpr const char* kStick = R"({
  "type": "canvas",
  "children": [
    { "type": "joystick", "id": "stick", "anchor": "center", "size": [300, 300], "handle": "knob",
      "children": [ { "type": "image", "id": "knob", "size": [100, 100], "raycast_target": false } ] }
  ]
})";

class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override { world.RunFrames(1); }
  void Frame() { world.RunFrames(1); }
  glm::vec2 Axes() const { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }

  // The order of these members matters: the layout is built in the world and stick refers into the
  // layout, and they are destroyed in reverse.
  engine::World world;
  engine::ScriptedInput input;
  engine::UiLayout layout = engine::UiLayout::FromString(kStick, "stick.json", world);
  engine::VirtualJoystick& stick = layout.Get<engine::VirtualJoystick>("stick");
  // The middle of a 1920 by 1080 screen, where the center anchor puts the stick.
  const glm::vec2 centre{960, 540};  // radius 150: half the stick's side
};

TEST_F(JoystickTest, DragDeflectsWithinTheUnitCircleAndReleaseRecentres) {
  input.Press(centre);
  Frame();
  EXPECT_EQ(Axes(), glm::vec2(0, 0));
  struct Case {
    glm::vec2 offset;
    glm::vec2 axes;
  };
  const Case cases[] = {
      {{75, 0}, {0.5f, 0}},                                  // right, half way
      {{0, 150}, {0, 1}},                                    // up, full
      {{0, -30}, {0, -0.2f}},                                // down a little
      {{5000, 0}, {1, 0}},                                   // far beyond the rim: clamped
      {{-900, -900}, {-std::sqrt(0.5f), -std::sqrt(0.5f)}},  // diagonal: on the circle, not the square
  };
  for (const Case& c : cases) {
    // The finger stays down through all cases, and each offset counts from the stick's centre, not
    // from the previous case. For example, -30 / 150 = -0.2, while (-900, -900) is shortened to
    // length 1, about -0.707 on each axis.
    input.Drag(centre + c.offset);
    Frame();
    EXPECT_NEAR(Axes().x, c.axes.x, 1e-5f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(Axes().y, c.axes.y, 1e-5f) << c.offset.x << "," << c.offset.y;
  }
  input.Drag(centre + glm::vec2(75, 0));
  Frame();
  EXPECT_EQ(layout.Get<engine::RectTransform>("knob").anchored_position(), glm::vec2(75, 0)) << "the knob follows";
  input.Release();
  Frame();
  EXPECT_EQ(Axes(), glm::vec2(0, 0));
  EXPECT_FALSE(stick.held());
}

TEST_F(JoystickTest, HidingAHeldStickRecentresItsAxes) {
  input.Press(centre + glm::vec2(0, 150));
  Frame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
  // No frame runs before the next check, so the axes have to be cleared by the deactivation
  // itself.
  stick.object().SetActive(false);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "a stick that went away must not keep the marker moving";
  // Lifting the finger that held the hidden stick must not bring the old value back.
  input.Release();
  Frame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(JoystickTest, ATouchOutsideTheStickDoesNotMoveIt) {
  // The stick reaches 150 to each side, so a press 400 to the right misses it.
  input.Press(centre + glm::vec2(400, 0));
  Frame();
  EXPECT_EQ(Axes(), glm::vec2(0, 0));
  EXPECT_FALSE(stick.held());
}

}  // namespace
