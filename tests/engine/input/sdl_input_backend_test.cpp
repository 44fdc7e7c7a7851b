/*
 * Feeds hand-built SDL events to the input backend and checks the engine events that come out. The
 * helpers fill in one SDL_Event each, Send hands it to Translate, whose result tells whether the
 * event was taken, and Drain empties the queue through PollEvents. Finger numbers, held buttons
 * and keys and the window size carry over from one event to the next, so the order of calls within
 * a test matters. The last test goes one layer up and reads the touches through the shared Input
 * state.
 */
#include "engine/input/sdl/sdl_input_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::Key;
using engine::SdlInputBackend;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made out of a touch; the default 0
// stands for a real mouse. SDL counts y downwards from the top of the window.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.button.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Unlike the mouse, x and y are shares of the window from 0 to 1, with y still pointing down. A
// finger is told apart by device and finger id together.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The scancode is a plain int so that a test can pass a number SDL has no name for.
SDL_Event KeyEvent(Uint32 type, int scancode, Uint8 repeat = 0) {
  SDL_Event e{};
  e.key.type = type;
  e.key.repeat = repeat;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  return e;
}

SDL_Event TextEvent(const char* utf8) {
  SDL_Event e{};
  e.text.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  return e;
}

// What data1 and data2 mean depends on the event: a new size for SIZE_CHANGED, a new place for
// MOVED.
SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

SDL_Event AppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// What a test compares: the fields that matter for the event's type.
struct Seen {
  // Has no default, while the other fields do, so an expected value names its type and then only
  // what differs from the defaults.
  InputEventType type;
  int id = 0;
  glm::vec2 position{0.0f};
  Key key = Key::Unknown;
  // Floats are compared exactly, so expected positions have to be worked out with the same
  // arithmetic as the backend's.
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by the type's namespace and prints a mismatch as readable fields instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{type " << static_cast<int>(s.type) << ", id " << s.id << ", at " << s.position.x << ","
            << s.position.y << ", key " << static_cast<int>(s.key) << "}";
}

class SdlInputBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the video start, when SDL picks its driver; the dummy one needs no
    // display.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL video cannot start: " << SDL_GetError();
    video_started_ = true;
  }
  void TearDown() override {
    // TearDown runs even after SetUp has skipped the test, so the flag keeps each quit paired with
    // an init that succeeded.
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  std::vector<InputEvent> Drain() {
    std::vector<InputEvent> out;
    backend_.PollEvents(0, out);
    return out;
  }
  std::vector<Seen> DrainSeen() {
    std::vector<Seen> seen;
    for (const InputEvent& e : Drain()) seen.push_back(Seen{e.type, e.id, e.position, e.key});
    return seen;
  }
  bool Send(const SDL_Event& e) { return backend_.Translate(e, kWidth, kHeight); }

  SdlInputBackend backend_;
  bool video_started_ = false;
};

TEST_F(SdlInputBackendTest, MouseButtonsAreNumberedAndPositionsFlippedToPointUp) {
  struct Case {
    SDL_Event event;
    Seen expected;
  };
  // The flip is kHeight - 1 - y: row 0 becomes 599, row 30 becomes 569 and row 599 becomes 0. SDL
  // numbers left, middle and right 1, 2, 3, while the engine's numbers are 0, 2, 1, so right comes
  // before middle.
  const Case cases[] = {
      {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0), {InputEventType::MouseDown, 0, {10, kHeight - 1}}},
      {MouseMotion(400, 300), {InputEventType::MouseMove, 0, {400, kHeight - 1 - 300}}},
      {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 30), {InputEventType::MouseDown, 1, {20, kHeight - 31}}},
      {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, kHeight - 1), {InputEventType::MouseDown, 2, {0, 0}}},
      {MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 799, 599), {InputEventType::MouseUp, 0, {799, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Send(c.event));
    EXPECT_EQ(DrainSeen(), std::vector<Seen>{c.expected});
  }
  EXPECT_TRUE(Send(MouseMotion(5, 5))) << "the mouse moves with no button held too";
}

TEST_F(SdlInputBackendTest, FingersAreNumberedFromOneInPressOrderReusingFreedNumbers) {
  using T = InputEventType;
  // The numbers go 100 to 1 and 7 to 2; lifting 100 frees 1 for finger 55, and the 7 on device 2
  // gets 3 because 1 and 2 are both held.
  Send(Finger(SDL_FINGERDOWN, 100, 0.0f, 0.0f));
  Send(Finger(SDL_FINGERDOWN, 7, 1.0f, 1.0f));
  Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 100, 0.25f, 0.0f));
  Send(Finger(SDL_FINGERDOWN, 55, 0.0f, 1.0f));      // takes the freed 1
  Send(Finger(SDL_FINGERDOWN, 7, 0.0f, 1.0f, 2));    // same finger id on another device: a new finger
  // With no device given this is device 1, so it lifts number 2 and leaves 3 down.
  Send(Finger(SDL_FINGERUP, 7, 1.0f, 0.0f));
  // A share is scaled by the size less one, so 1.0 lands on the last column, 799, and not past it.
  // Nothing is rounded: one half gives 399.5.
  const float half_x = 0.5f * (kWidth - 1);
  const float half_y = 0.5f * (kHeight - 1);
  const std::vector<Seen> expected{
      {T::TouchDown, 1, {0, kHeight - 1}},
      {T::TouchDown, 2, {kWidth - 1, 0}},
      {T::TouchMove, 2, {half_x, half_y}},
      {T::TouchUp, 1, {0.25f * (kWidth - 1), kHeight - 1}},
      {T::TouchDown, 1, {0, 0}},
      {T::TouchDown, 3, {0, 0}},
      {T::TouchUp, 2, {kWidth - 1, kHeight - 1}},
  };
  EXPECT_EQ(DrainSeen(), expected);
  EXPECT_FALSE(Send(Finger(SDL_FINGERMOTION, 100, 0.5f, 0.5f))) << "a lifted finger's motion is stale";
  EXPECT_FALSE(Send(Finger(SDL_FINGERUP, 100, 0.5f, 0.5f)));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlInputBackendTest, EventsSdlSynthesisedFromTheOtherDeviceAreDropped) {
  // SDL can send a touch a second time as mouse events, and a mouse press a second time as touch
  // events. Taking both would turn one press into two.
  const SDL_Event synthetic[] = {
      MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID),
      MouseMotion(2, 2, SDL_TOUCH_MOUSEID),
      MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID),
      Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
      Finger(SDL_FINGERMOTION, 0, 0.6f, 0.5f, SDL_MOUSE_TOUCHID),
      Finger(SDL_FINGERUP, 0, 0.6f, 0.5f, SDL_MOUSE_TOUCHID),
  };
  for (const SDL_Event& e : synthetic) EXPECT_FALSE(Send(e)) << "event type " << e.type;
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlInputBackendTest, KeysPassTheirScancodeRepeatsAndStrangeCodesAreDroppedTextIsKept) {
  using T = InputEventType;
  EXPECT_TRUE(Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A)));
  EXPECT_FALSE(Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, 1))) << "auto-repeat";
  EXPECT_TRUE(Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_A)));
  EXPECT_TRUE(Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)));
  EXPECT_TRUE(Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_AC_BACK)));
  EXPECT_TRUE(Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE)));  // what fires the launchers
  EXPECT_FALSE(Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN)));
  // SDL's scancodes stop short of 512, so 600 lies outside any table sized by them.
  EXPECT_FALSE(Send(KeyEvent(SDL_KEYDOWN, 600))) << "a code past the key table must not index it";
  EXPECT_EQ(DrainSeen(), (std::vector<Seen>{{T::KeyDown, 0, {}, Key::A},
                                            {T::KeyUp, 0, {}, Key::A},
                                            {T::KeyDown, 0, {}, Key::Back},
                                            {T::KeyUp, 0, {}, Key::Back},
                                            {T::KeyDown, 0, {}, Key::Space}}));

  // Five bytes of UTF-8 for three letters; they must come through unchanged.
  EXPECT_TRUE(Send(TextEvent("\xC3\xA9t\xC3\xA9")));  // "été"
  const std::vector<InputEvent> text = Drain();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].type, T::Text);
  EXPECT_EQ(text[0].text, "\xC3\xA9t\xC3\xA9");
}

TEST_F(SdlInputBackendTest, AResizeIsReportedAndFlipsLaterPositionsUntilTheCallerPassesANewSize) {
  // The reported size is the one in the event, not the 800x600 that Send passes along with it.
  EXPECT_TRUE(Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768)));
  const std::vector<InputEvent> resize = Drain();
  ASSERT_EQ(resize.size(), 1u);
  EXPECT_EQ(resize[0].type, InputEventType::Resize);
  EXPECT_EQ(resize[0].width, 1024);
  EXPECT_EQ(resize[0].height, 768);

  // Send passes the same 800x600 as before, which does not undo the resize: row 0 flips against
  // 768 and gives 767.
  Send(MouseMotion(0, 0));  // the caller has not caught up with the new size yet
  // 640x480 differs from the size passed until now, so it replaces the resized one and row 0 gives
  // 479.
  backend_.Translate(MouseMotion(0, 0), 640, 480);
  const std::vector<InputEvent> moves = Drain();
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].position.y, 767);
  EXPECT_EQ(moves[1].position.y, 479) << "a size the caller passes anew wins";
  EXPECT_FALSE(Send(WindowEvent(SDL_WINDOWEVENT_MOVED, 5, 5)));
}

TEST_F(SdlInputBackendTest, OnADenseScreenPositionsAndSizesAreInTheDrawablesPixels) {
  // A phone's page: 844x390 CSS pixels at a device pixel ratio of 3, a drawable of 2532x1170.
  backend_.set_pixels_per_point(3.0f);
  // The event carries 844x390 in points; times 3 that is the drawable's 2532x1170, which is what
  // gets reported.
  backend_.Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 844, 390), 2532, 1170);
  backend_.Translate(MouseMotion(100, 50), 2532, 1170);  // SDL gives the mouse in CSS pixels
  backend_.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), 2532, 1170);  // and a finger as a share of the canvas
  const std::vector<InputEvent> seen = Drain();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, InputEventType::Resize);
  EXPECT_EQ(seen[0].width, 2532);
  EXPECT_EQ(seen[0].height, 1170);
  // The mouse is scaled before it is flipped: (100, 50) becomes (300, 150), and 1169 - 150 gives
  // 1019.
  EXPECT_EQ(seen[1].position, glm::vec2(300, 1169 - 150));
  // A share needs no pixel ratio: 0.5 of 2531 is 1265.5, and a quarter down from the top leaves
  // 0.75 of 1169, or 876.75.
  EXPECT_EQ(seen[2].position, glm::vec2(0.5f * 2531, 0.75f * 1169));
  // Queues a resize without any SDL event, and later positions flip against the new height.
  backend_.Resized(1266, 585);  // the owner read a new drawable
  ASSERT_EQ(Drain().size(), 1u);
  backend_.Translate(MouseMotion(0, 0), 1266, 585);
  EXPECT_EQ(Drain().at(0).position.y, 584);
}

TEST_F(SdlInputBackendTest, LosingTheWindowReleasesEverythingHeldExactlyOnce) {
  using T = InputEventType;
  // Both rounds use the same backend, so the second also shows that the first left nothing held
  // and that finger numbers start from 1 again.
  for (const SDL_Event& lost : {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), AppEvent(SDL_APP_WILLENTERBACKGROUND)}) {
    EXPECT_FALSE(Send(lost)) << "nothing held, nothing to release";
    Send(Finger(SDL_FINGERDOWN, 11, 0.0f, 0.0f));
    Send(Finger(SDL_FINGERDOWN, 12, 1.0f, 1.0f));
    Send(Finger(SDL_FINGERMOTION, 11, 0.0f, 1.0f));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40));
    Send(MouseMotion(50, 60));
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    // Throws away the presses and moves, so that the next drain holds only what the loss itself
    // produced.
    Drain();

    EXPECT_TRUE(Send(lost));
    // Fingers come first, then mouse buttons, then keys, each pointer at its last known place and
    // not where it was pressed. Finger 11 went down at the top but had moved to the bottom, hence
    // (0, 0); the button was pressed at (30, 40) but is released at (50, 539).
    EXPECT_EQ(DrainSeen(), (std::vector<Seen>{{T::TouchCancel, 1, {0, 0}},
                                              {T::TouchCancel, 2, {kWidth - 1, 0}},
                                              {T::MouseUp, 1, {50, kHeight - 61}},
                                              {T::KeyUp, 0, {}, Key::Space}}));
    // What SDL sends after the loss must not release anything a second time.
    EXPECT_FALSE(Send(Finger(SDL_FINGERUP, 11, 0.0f, 1.0f)));
    EXPECT_FALSE(Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 40)));
    EXPECT_FALSE(Send(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE)));
    EXPECT_TRUE(Drain().empty());
  }
}

// Keeps the shared input state clean whatever the test's outcome.
struct InstalledBackend {
  // Resetting first clears whatever an earlier test left in the shared state. The backend must
  // outlive this object, which holds when it is a local in a test body and the backend belongs to
  // the fixture.
  explicit InstalledBackend(SdlInputBackend& b) : backend(b) {
    engine::Input::Reset();
    engine::Input::AddBackend(&backend);
  }
  ~InstalledBackend() {
    engine::Input::RemoveBackend(&backend);
    engine::Input::Reset();
  }
  SdlInputBackend& backend;
};

TEST_F(SdlInputBackendTest, InstalledTheEngineSeesAFingerGoDownAndUp) {
  using engine::Input;
  using engine::TouchPhase;
  InstalledBackend installed(backend_);
  Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.0f));
  // Send only puts the event in the backend's queue; Input shows the touch once Update has run.
  Input::Update();
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::GetTouch(0).id, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(0.5f * (kWidth - 1), kHeight - 1));
  Send(Finger(SDL_FINGERUP, 42, 0.5f, 0.0f));
  Input::Update();
  // A lifted finger is still listed for the update in which it ends, so that its Ended phase can
  // be read.
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  Input::StartTextInput();
  // Asks SDL itself, to see that the call on Input got through the installed backend.
  EXPECT_TRUE(SDL_IsTextInputActive());
  Input::StopTextInput();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
