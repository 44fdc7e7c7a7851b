/*
 * Checks the rules that UI controls keep when code, touches and typing change them: exclusive
 * toggles, bounded sliders, cleaned text input, and the order and colour of what is drawn. Tests
 * build their controls from a JSON layout, fetch them by id, and attach handlers that record what
 * was reported and in which order. Simulated presses, drags and keys are queued on the input
 * object and checked after Frame has run. Values set directly on a control are expected to hold at
 * once, while positions and sizes need a layout pass first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_test_support.h"

namespace {

using engine::Toggle;

// Exclusivity has to hold whether a toggle changes by tap or by code, and also while the handlers
// are running, not just afterwards.
TEST_F(UiTest, AToggleGroupKeepsOneToggleOn) {
  auto layout = Load(R"({
    "type": "canvas",
    "children": [
      { "type": "toggle_group", "id": "quality" },
      { "type": "toggle", "id": "low", "anchor": "center", "position": [-300, 0], "group": "quality" },
      { "type": "toggle", "id": "med", "anchor": "center", "group": "quality", "is_on": true },
      { "type": "toggle", "id": "high", "anchor": "center", "position": [300, 0], "group": "quality" }
    ]
  })");
  Toggle& low = layout.Get<Toggle>("low");
  Toggle& med = layout.Get<Toggle>("med");
  Toggle& high = layout.Get<Toggle>("high");
  auto& group = layout.Get<engine::ToggleGroup>("quality");
  std::vector<std::string> changes;
  for (Toggle* t : {&low, &med, &high}) {
    // The toggle pointer is captured by value because the loop variable moves on, while the group
    // and the list are shared by reference.
    t->AddChangeHandler([&, t](bool on) {
      changes.push_back(t->object().name() + (on ? "+" : "-"));
      int count = 0;
      for (Toggle* u : group.toggles()) count += u->is_on();
      // Zero is allowed here: the old toggle goes off before the new one comes on, so the first of
      // the two notifications finds none on.
      EXPECT_LE(count, 1) << "handlers never see two toggles on";
    });
  }
  Tap(low);
  EXPECT_EQ(changes, (std::vector<std::string>{"med-", "low+"}));
  Tap(low);
  EXPECT_TRUE(low.is_on()) << "tapping the chosen toggle keeps it chosen";
  high.SetIsOn(true);
  EXPECT_EQ(group.ActiveToggle(), &high);
  EXPECT_FALSE(low.is_on());
  // With switching off allowed, the same tap that kept low chosen above now clears high and leaves
  // the group without an active toggle.
  group.set_allow_switch_off(true);
  Tap(high);
  EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(UiTest, SliderValuesStayInTheirRange) {
  auto layout = Load(R"({
    "type": "canvas",
    "children": [ { "type": "slider", "id": "swing", "anchor": "center", "size": [800, 80], "min": 0, "max": 2,
                    "value": 1 } ]
  })");
  auto& slider = layout.Get<engine::Slider>("swing");
  int notified = 0;
  slider.AddChangeHandler([&](float) { ++notified; });
  struct Case {
    float in;
    float out;
  };
  // Starting from 1, the value goes to 0, 2 and 1.5, stays at 1.5 for NaN, then infinity is
  // clamped to 2. That makes four changes from five calls, since the ignored NaN notifies nobody.
  for (const Case c : {Case{-1, 0}, Case{3, 2}, Case{1.5f, 1.5f}, Case{NAN, 1.5f}, Case{INFINITY, 2}}) {
    slider.SetValue(c.in);
    EXPECT_EQ(slider.value(), c.out) << c.in;
  }
  EXPECT_EQ(notified, 4) << "only changes are reported";
  slider.set_whole_numbers(true);
  EXPECT_EQ(slider.value(), 2.0f);
  // Whole-number mode rounds 1.4 to 1. The 2 before it was already whole and stayed.
  slider.SetValue(1.4f);
  EXPECT_EQ(slider.value(), 1.0f);
  // The ends are given in reverse and get swapped into 3 to 5; the current value of 1 is then
  // lifted to the new minimum.
  slider.SetRange(5, 3);
  EXPECT_EQ(slider.min_value(), 3.0f);
  EXPECT_EQ(slider.max_value(), 5.0f);
  EXPECT_EQ(slider.value(), 3.0f);

  // Touching sets the value from the position; dragging past either end stops at it.
  slider.set_whole_numbers(false);
  slider.SetRange(0, 2);
  // An 800-wide track centred on x 960 runs from 560 to 1360. A press 200 along it is a quarter of
  // the way, so the range 0 to 2 gives 0.5.
  input.Press({560 + 200, 540});  // a quarter along
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  input.Drag({1900, 540});
  Frame();
  EXPECT_EQ(slider.value(), 2.0f);
  // This point is left of the track and far outside its height of 500 to 580, yet the drag still
  // counts because the press began on the slider. The release comes before the next frame, and the
  // last position must still be applied.
  input.Drag({0, 900});
  input.Release();
  Frame(2);
  EXPECT_EQ(slider.value(), 0.0f);
}

TEST_F(UiTest, ASliderFillEndsAtTheValueInsideItsTrack) {
  // The layout gives the fill a width of its own, as the swing slider's did; dragging must never make the
  // fill run past the track.
  auto layout = Load(R"({
    "type": "canvas",
    "children": [ { "type": "slider", "id": "swing", "anchor": "center", "size": [800, 80], "min": 0, "max": 2,
                    "value": 1, "fill": "swingFill", "children": [
                      { "type": "image", "id": "swingFill", "anchor": "left", "position": [30, 0],
                        "size": [400, 80] } ] } ]
  })");
  auto& slider = layout.Get<engine::Slider>("swing");
  const auto& fill = layout.Get<engine::RectTransform>("swingFill");
  for (const float value : {0.0f, 1.0f, 2.0f, 0.5f}) {
    slider.SetValue(value);
    // The fill's rectangle is checked after a frame, which lays it out for the new value.
    Frame();
    const engine::UiRect track = layout.Get<engine::RectTransform>("swing").canvas_rect();
    EXPECT_FLOAT_EQ(fill.canvas_rect().min.x, track.min.x) << value;
    // With a track of 800 the expected widths are 0, 400, 800 and 200. The final step back from 2
    // to 0.5 shows that the fill shrinks as well as grows.
    EXPECT_NEAR(fill.canvas_rect().width(), track.width() * value / 2.0f, 1e-3f) << value;
  }
}

// Shares one layout between the typing tests. The layout must be declared before field and shown,
// because members are initialised in that order and both references are taken from it.
class InputFieldTest : public UiTest {
 protected:
  engine::UiLayout layout = Load(R"({
    "type": "canvas",
    "children": [
      { "type": "input_field", "id": "name", "anchor": "center", "size": [600, 100], "character_limit": 5,
        "placeholder": "Name", "text_view": "shown",
        "children": [ { "type": "text", "id": "shown", "anchor": "stretch" } ] },
      { "type": "button", "id": "next", "anchor": "bottom", "position": [0, 100], "size": [300, 100] }
    ]
  })");
  engine::InputField& field = layout.Get<engine::InputField>("name");
  engine::Text& shown = layout.Get<engine::Text>("shown");
  std::vector<std::string> ended;
  void SetUp() override {
    field.AddEndEditHandler([this](const std::string& text) { ended.push_back(text); });
  }
};

TEST_F(InputFieldTest, TypingIsCleanedLimitedInCharactersAndEndsWithReturn) {
  EXPECT_EQ(shown.text(), "Name") << "the placeholder shows while empty";
  Tap(field);
  ASSERT_TRUE(field.editing());
  EXPECT_TRUE(input.text_input_shown()) << "the keyboard is asked for";
  // Just J and o may survive. The final \xc3 starts a two-byte letter that never comes, and it
  // must be dropped now, not joined to the text typed next.
  input.TypeText("J\x01o\n\xff\xc3");  // a control character, a newline, broken UTF-8
  Frame();
  EXPECT_EQ(field.text(), "Jo");
  // Two letters are already there and the limit is 5, so three more fit. The result is 8 bytes
  // long, which shows that the limit counts characters and not bytes.
  input.TypeText("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");  // four two-byte letters: only three fit
  Frame();
  EXPECT_EQ(field.text(), "Jo\xc3\xa9\xc3\xa9\xc3\xa9");
  EXPECT_EQ(engine::InputField::CountCharacters(field.text()), 5u);
  input.KeyPress(engine::Key::Backspace);
  Frame();
  EXPECT_EQ(field.text(), "Jo\xc3\xa9\xc3\xa9") << "backspace removes a whole letter";
  EXPECT_EQ(shown.text(), field.text());
  input.KeyPress(engine::Key::Return);
  Frame();
  EXPECT_FALSE(field.editing());
  EXPECT_FALSE(engine::Input::text_input_active());
  EXPECT_EQ(ended, (std::vector<std::string>{"Jo\xc3\xa9\xc3\xa9"}));
  // Return has ended the editing, so these letters have no field to go to.
  input.TypeText("zz");
  Frame();
  EXPECT_EQ(field.text(), "Jo\xc3\xa9\xc3\xa9") << "nothing is typed into a field that is not focused";
}

TEST_F(InputFieldTest, TappingElsewhereEndsEditingBeforeThatTapActs) {
  std::vector<std::string> order;
  // Runs in addition to the handler from SetUp, so order and ended both record the same event.
  field.AddEndEditHandler([&](const std::string&) { order.push_back("saved"); });
  layout.Get<engine::Button>("next").AddClickHandler([&] { order.push_back("next"); });
  Tap(field);
  input.TypeText("Ravi");
  Frame();
  Tap(layout.Get<engine::Button>("next"));
  EXPECT_EQ(order, (std::vector<std::string>{"saved", "next"})) << "the name is kept before the screen moves on";
  EXPECT_EQ(ended, (std::vector<std::string>{"Ravi"}));

  // The field is focused again with its text unchanged; hiding the whole layout must still report
  // the end of editing a second time.
  Tap(field);
  layout.root().SetActive(false);
  Frame();
  EXPECT_EQ(ended.size(), 2u) << "hiding the screen ends editing too, keeping the text";
  EXPECT_FALSE(engine::Input::text_input_active());
}

TEST_F(UiTest, DrawablesCarryDrawOrderOpacityAndTint) {
  auto layout = Load(R"({
    "type": "canvas",
    "children": [
      { "type": "panel", "id": "bg", "anchor": "stretch", "color": [0, 0, 0, 1],
        "canvas_group": { "alpha": 0.5 },
        "children": [
          { "type": "image", "id": "meter", "anchor": "center", "size": [200, 40], "fill_method": "horizontal",
            "fill_amount": 0.25, "canvas_group": { "alpha": 0.5 } },
          { "type": "button", "id": "bowl", "anchor": "center", "color": "#FFFFFF", "interactable": false }
        ] },
      { "type": "text", "id": "hidden", "text": "x", "color": "#FFFFFF00" }
    ]
  })");
  auto& meter = layout.Get<engine::Image>("meter");
  // Fill amounts are clamped to 1. The layout's own 0.25 is then put back for the width check,
  // where a quarter of 200 is 50.
  meter.set_fill_amount(7.0f);
  EXPECT_EQ(meter.fill_amount(), 1.0f);
  meter.set_fill_amount(0.25f);
  ui().Layout();
  EXPECT_EQ(meter.FilledRect(meter.canvas_rect()).width(), 50.0f);
  // The expected order is the panel, then its children in the order the layout lists them, so a
  // parent is drawn beneath what it contains.
  const auto items = ui().CollectDrawables();
  ASSERT_EQ(items.size(), 3u) << "a fully transparent text draws nothing";
  EXPECT_EQ(items[0].graphic, &layout.Get<engine::Image>("bg"));
  EXPECT_EQ(items[1].graphic, &meter);
  // The panel's 0.5 times the meter's own 0.5 gives 0.25; the equal fill amount plays no part in
  // it.
  EXPECT_FLOAT_EQ(items[1].color.a, 0.25f) << "group alphas multiply down the tree";
  // One 0.5 comes from the panel's group and the other from the tint of a button that is not
  // interactable.
  EXPECT_FLOAT_EQ(items[2].color.a, 0.5f * 0.5f) << "a disabled button draws with the disabled tint";
}

}  // namespace
