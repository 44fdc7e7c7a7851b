/*
 * Drives the static Input state with scripted events and checks what queries report frame by
 * frame. Events wait in a queue until the next update, which turns them into touch phases, key
 * edges, axes and text. When a press and its release arrive together they are spread over two
 * frames, so neither is lost to code that polls once a frame. The last tests let a World run the
 * frames, to show that components share one state per frame and that replacing the world does not
 * stall input.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"

namespace {

using engine::Input;
using engine::Key;
using engine::ScriptedInput;
using engine::TouchPhase;

// Without a world each Update() is one input frame.
class InputTest : public ::testing::Test {
 protected:
  void Frame() { Input::Update(); }
  ScriptedInput input;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameAtATime) {
  input.Press(100, 200);
  EXPECT_EQ(Input::touch_count(), 0) << "nothing happens before the next frame";
  Frame();
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::PointerWentDown());
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(Input::PointerHeld());
  // The delta is measured from the previous position, (130 - 100, 180 - 200) = (30, -20), while
  // press_position stays where the finger first went down.
  input.Drag(130, 180);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).delta, glm::vec2(30, -20));
  EXPECT_EQ(Input::GetTouch(0).press_position, glm::vec2(100, 200));
  input.Release();
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::PointerReleased());
  EXPECT_FALSE(Input::PointerHeld());
  Frame();
  EXPECT_EQ(Input::touch_count(), 0);
  EXPECT_EQ(Input::pointer_position(), glm::vec2(130, 180)) << "the last position stays readable after release";
  EXPECT_EQ(Input::GetTouch(3).phase, TouchPhase::None) << "an index past the end is no touch, not a crash";
}

TEST_F(InputTest, ATapArrivingInOneBatchIsStillDownInOneFrameAndUpInTheNext) {
  input.Tap(50, 50);
  input.Tap(60, 60);  // a second tap of the same finger right behind it
  std::vector<TouchPhase> phases;
  // Two taps make four transitions of one finger and each takes a frame of its own, so the fifth
  // frame is the first without a touch.
  for (int i = 0; i < 5; ++i) {
    Frame();
    phases.push_back(Input::touch_count() ? Input::GetTouch(0).phase : TouchPhase::None);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended,
                                             TouchPhase::None}));
}

TEST_F(InputTest, TwoFingersAreTrackedApartInTheOrderTheyWentDown) {
  input.Press(10, 10, 1);
  Frame();
  input.Press(500, 500, 2);
  // Finger 1 moves in the same batch in which finger 2 lands. Both show in one frame, because only
  // events of the same finger wait for each other.
  input.Drag(20, 10, 1);
  Frame();
  ASSERT_EQ(Input::touch_count(), 2);
  EXPECT_EQ(Input::GetTouch(0).id, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  input.Release(1);
  // The first frame shows finger 1 as Ended and the second removes it. Finger 2 then slides down
  // to index 0, which is why code that follows one finger should look it up by id.
  Frame();
  Frame();
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::FindTouch(2)->position, glm::vec2(500, 500));
  EXPECT_FALSE(Input::FindTouch(1).has_value());
}

TEST_F(InputTest, SwipeSpreadsItsMovesOverFrames) {
  // The press takes the first frame, the three moves advance 300 / 3 = 100 each, and the release
  // takes the fifth frame at the final position.
  input.Swipe({0, 0}, {300, 0}, 3);
  std::vector<float> xs;
  for (int i = 0; i < 5; ++i) {
    Frame();
    xs.push_back(Input::GetTouch(0).position.x);
  }
  EXPECT_EQ(xs, (std::vector<float>{0, 100, 200, 300, 300}));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysAreDownHeldAndUpAndRepeatsAreIgnored) {
  input.KeyDown(Key::Space);
  // GetKeyDown is false one frame later, so this repeat neither counts as a new press nor waits in
  // the queue as one.
  input.KeyDown(Key::Space);  // auto-repeat
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  input.KeyUp(Key::Space);
  // Space going up and Escape going down are different keys and share the next frame; Escape's own
  // release is held back one more.
  input.KeyPress(Key::Escape);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape)) << "a press and release in one batch spans two frames";
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(static_cast<Key>(9999))) << "out-of-range codes read as not pressed";
}

TEST_F(InputTest, AxesCombineKeysAndVirtualValuesWithinMinusOneToOne) {
  input.KeyDown(Key::D);
  input.KeyDown(Key::Up);
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
  // Takes effect without a new frame: the key gives 1, the stick adds 0.5, and the sum 1.5 is cut
  // to 1.
  Input::SetVirtualAxis("Horizontal", 0.5f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "the sum is clamped";
  // D is still held, so the sum is 1 - 1 + 0.5.
  input.KeyDown(Key::Left);
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f) << "left and right cancel, the stick remains";
  // Up is still held here, yet the axis drops to 0 at once while text input is on.
  Input::StartTextInput();
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "typing a W must not steer";
  Input::StopTextInput();
  Input::SetVirtualAxis("Horizontal", std::numeric_limits<float>::quiet_NaN());
  // A name not used before is accepted and its value is limited to -1; a name that was never set
  // reads 0.
  Input::SetVirtualAxis("Spin", -7.0f);
  EXPECT_EQ(Input::GetAxis("Spin"), -1.0f);
  EXPECT_EQ(Input::GetAxis("Nothing"), 0.0f);
  // With both keys up, only the stored value that is not a number is left to decide the axis.
  input.KeyUp(Key::D);
  input.KeyUp(Key::Left);
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "a value that is not a number reads as 0";
}

TEST_F(InputTest, TextScreenSizeAndMouseAsTouch) {
  // Pieces of text typed within one frame are joined in the order they arrive.
  input.TypeText("ab");
  input.TypeText("c");
  input.Resize(0, 720);
  Frame();
  EXPECT_EQ(Input::text_input(), "abc");
  EXPECT_EQ(Input::screen_width(), 1) << "a minimised window must not give a zero size";
  EXPECT_EQ(Input::screen_height(), 720);
  Frame();
  EXPECT_EQ(Input::text_input(), "") << "text belongs to the frame it was typed in";

  Input::Queue(engine::InputEvent::Mouse(engine::InputEventType::MouseDown, 0, {5, 6}));
  // Only the first of these three events may count: a second touch from the middle button would
  // make the count 2.
  Input::Queue(engine::InputEvent::Mouse(engine::InputEventType::MouseDown, 2, {5, 6}));  // middle button
  Input::Queue(engine::InputEvent::Touch(engine::InputEventType::TouchMove, 0, {NAN, 1}));
  Frame();
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::GetTouch(0).id, engine::kMouseTouchId);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(5, 6)) << "a broken position is dropped";
}

TEST_F(InputTest, TextInputRequestsReachTheBackEnd) {
  Input::StartTextInput();
  EXPECT_TRUE(input.text_input_shown());
  Input::StopTextInput();
  EXPECT_FALSE(input.text_input_shown());
}

// Components that read input in OnFrame, one before and one after the component that scripts a press.
struct Reader : engine::Component {
  std::vector<bool> downs;
  void OnFrame() override { downs.push_back(Input::PointerWentDown()); }
};
struct Presser : engine::Component {
  ScriptedInput* input = nullptr;
  int frame = 0;
  void OnFrame() override {
    // The second frame falls between the two readers' turns, so a press applied at once would be
    // seen by the last reader and missed by the first.
    if (++frame == 2) input->Tap(10, 10);
  }
};

TEST(InputWithWorld, EventsScriptedInAFrameAreSeenInTheNextWhateverTheComponentOrder) {
  engine::World world;
  ScriptedInput input;
  auto& first = world.CreateObject("first").AddComponent<Reader>();
  auto& presser = world.CreateObject("presser").AddComponent<Presser>();
  auto& last = world.CreateObject("last").AddComponent<Reader>();
  presser.input = &input;
  input.Tap(1, 1);  // before the first frame: seen in it
  // Frame 1 sees the tap queued beforehand and frame 2 its release. The tap scripted during frame
  // 2 goes down in frame 3 and up in frame 4.
  world.RunFrames(4);
  const std::vector<bool> expected{true, false, true, false};
  EXPECT_EQ(first.downs, expected);
  EXPECT_EQ(last.downs, expected) << "every query in a frame sees the same state";
}

TEST(InputWithWorld, ANewWorldInTheSamePlaceStillMovesInputOn) {
  ScriptedInput input;
  // The optional gives both worlds the same storage. If input told frames apart by world address
  // and frame number alone, the second world's first frame would look already handled and the
  // release would not arrive.
  std::optional<engine::World> world;
  world.emplace();
  input.Press(5, 5);
  world->RunFrames(1);
  EXPECT_TRUE(Input::PointerWentDown());
  input.Release();
  world.reset();
  world.emplace();  // at the same address, and at frame 1 again after one step
  world->RunFrames(1);
  EXPECT_TRUE(Input::PointerReleased());
}

}  // namespace
