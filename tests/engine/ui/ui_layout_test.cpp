/*
 * Layout JSON is turned into a live tree of UI objects, and these tests check both the result and
 * the refusals. Good layouts are looked up by id, laid out, cloned from templates and tapped. Bad
 * ones run through one parameterized test, which expects a UiLayoutError naming the file and the
 * element and a scene with as many objects as before. The last test covers lookups that fail after
 * a successful load. Objects live in the fixture's world, while the UiLayout is the handle that
 * finds them by id.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_test_support.h"

namespace {

using engine::UiLayout;
using engine::UiLayoutError;

// The assets directory comes in as a macro from the build, so the test does not depend on the
// directory it is run from.
const std::filesystem::path kExample = std::filesystem::path(VELMORA_SOURCE_ASSETS) / "ui" / "example_layout.json";

TEST_F(UiTest, TheExampleLayoutBuildsItsTreeWithIdsAnchorsAndInitialState) {
  UiLayout layout = UiLayout::Load(kExample, world);
  Frame();
  ui().Layout();  // as a renderer does before it draws: nothing lays the UI out for nobody
  EXPECT_EQ(layout.root().name(), "exampleCanvas");
  EXPECT_EQ(layout.Get<engine::Text>("title").text(), "Velmora");
  EXPECT_EQ(layout.Get<engine::Text>("title").font_size(), 96.0f);
  EXPECT_EQ(layout.Get<engine::Image>("playBtn").sprite()->name, "button_green");
  EXPECT_EQ(layout.Get<engine::Button>("playBtn").outline_color(), (engine::Color{0, 1, 0, 1}));
  // A preset anchor is also the pivot: "top_left" at (40, -200) puts the corner 40 in and 200 down.
  EXPECT_EQ(layout.Get<engine::RectTransform>("nameField").canvas_rect(), (engine::UiRect{{40, 800}, {540, 880}}));
  // 900 wide and centred on x = 960, with its top edge 40 below the reference height of 1080.
  EXPECT_EQ(layout.Get<engine::RectTransform>("title").canvas_rect(), (engine::UiRect{{510, 920}, {1410, 1040}}));
  EXPECT_EQ(layout.Get<engine::InputField>("nameField").character_limit(), 12);
  EXPECT_EQ(layout.Get<engine::Text>("nameText").text(), "Enter name");
  // Comparing addresses shows that the group holds the very component the id leads to, not an
  // equal one.
  EXPECT_EQ(layout.Get<engine::ToggleGroup>("qualityGroup").ActiveToggle(), &layout.Get<engine::Toggle>("med"));
  EXPECT_FALSE(layout.Object("lowMark").active_self()) << "a checkmark follows its toggle";
  EXPECT_FALSE(layout.Object("popup").active_self());
  EXPECT_FALSE(layout.Object("playerRow").active_self()) << "templates start hidden";
  const engine::UiRect fill = layout.Get<engine::RectTransform>("musicFill").canvas_rect();
  EXPECT_NEAR(fill.width(), 0.75f * 600, 0.1f) << "the slider's fill shows its value";

  // Rows cloned from the template into the list, each found by path inside its clone.
  auto& list = layout.Get<engine::ScrollList>("playerList");
  for (const char* name : {"Arlo", "Bram", "Cyd"}) {
    // The id playerName leads to the template's own text, so a clone's text has to be reached from
    // the object AddItem returns.
    list.AddItem(layout.Object("playerRow")).FindChild("playerName")->GetComponent<engine::Text>()->SetText(name);
  }
  Frame();
  ASSERT_EQ(list.item_count(), 3);
  EXPECT_EQ(list.items()[2]->FindChild("playerName")->GetComponent<engine::Text>()->text(), "Cyd");
  EXPECT_EQ(layout.Get<engine::Text>("playerName").text(), "") << "the template is untouched";
}

TEST_F(UiTest, ClonesAreIndependentOfTheirTemplateAndOfEachOther) {
  UiLayout layout = Load(R"({
    "type": "canvas", "id": "root",
    "children": [
      { "type": "toggle_group", "id": "group" },
      { "type": "group", "id": "rows", "anchor": "stretch" },
      { "type": "toggle", "id": "choice", "template": true, "group": "group", "is_on": true, "size": [200, 100] }
    ]
  })");
  int template_clicks = 0;
  // Counts changes in either direction, not only taps. The template starts on, so the one call
  // expected below is its switch to off.
  layout.Get<engine::Toggle>("choice").AddChangeHandler([&](bool) { ++template_clicks; });
  engine::SceneObject& a = layout.Instantiate("choice", layout.Object("rows"));
  engine::SceneObject& b = layout.Instantiate("choice", layout.Object("rows"));
  // Both clones start in the same place. They are 200 wide, so a shift of 400 separates them and
  // the tap at b's centre can only meet b.
  b.GetComponent<engine::RectTransform>()->set_anchored_position({400, 0});
  Frame();
  auto& group = layout.Get<engine::ToggleGroup>("group");
  // The template counts as a member as well: one template and two clones make three.
  EXPECT_EQ(group.toggles().size(), 3u) << "clones join the group outside their tree";
  EXPECT_FALSE(a.GetComponent<engine::Toggle>()->is_on()) << "a cloned 'on' must not take over the choice";
  // Turning b on turns the template off, which calls its handler once. Had the clones copied the
  // handler, b's own change would have raised the count to 2.
  Tap(*b.GetComponent<engine::Toggle>());
  EXPECT_EQ(group.ActiveToggle(), b.GetComponent<engine::Toggle>());
  EXPECT_EQ(template_clicks, 1) << "the template lost its 'on'; the clones brought no copy of its handler";
}

// One refused layout. The name becomes part of the test's name, so it has to be unique and made of
// letters and digits. The json is an owning string because some cases are assembled at run time.
struct BadLayout {
  const char* name;
  std::string json;
  const char* element;   // what the error names
  const char* fragment;  // and what it says
};

// `levels` groups inside each other under a canvas, the innermost holding `innermost`.
std::string Nested(int levels, const std::string& innermost = "") {
  // Ids count from the outside in: Nested(2) gives root, then g1, then g2 holding the innermost
  // text. Both loops must run equally often, or the brackets no longer balance and the case fails
  // as broken JSON instead of for its depth.
  std::string json = R"({"type": "canvas", "id": "root", "children": [)";
  for (int i = 1; i <= levels; ++i) json += R"({"type": "group", "id": "g)" + std::to_string(i) + R"(", "children": [)";
  json += innermost;
  for (int i = 1; i <= levels; ++i) json += "]}";
  return json + "]}";
}

// A canvas whose one child is `element`.
std::string OneChild(const std::string& element) {
  return R"({"type": "canvas", "id": "root", "children": [)" + element + "]}";
}

// 1 << 20 is 1,048,576 characters. It serves as a value, as a key and as a string that never ends,
// to show that error messages do not grow with the input.
const std::string kMegabyte(1 << 20, 'x');

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one UiTest already has.
class BadLayoutTest : public UiTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayoutTest, IsAnErrorNamingTheFileAndTheElementAndBuildsNothing) {
  const BadLayout& c = GetParam();
  // Counted before the load and again after the error with no frame in between, so a refused
  // layout cannot leave half a tree for a later frame to clear away.
  const std::size_t before = world.current_scene().objects().size();
  try {
    // Called directly rather than through the Load helper, which would put its own file name into
    // the error and run a frame.
    UiLayout::FromString(c.json, "ui/bad.json", world);
    // FAIL records the failure and returns from the test, so a layout that loads by mistake does
    // not reach the checks below.
    FAIL() << "loaded";
  } catch (const UiLayoutError& e) {
    EXPECT_EQ(e.file(), "ui/bad.json");
    EXPECT_EQ(e.element(), c.element);
    const std::string what = e.what();
    EXPECT_NE(what.find("ui/bad.json"), std::string::npos) << what;
    EXPECT_NE(what.find(c.element), std::string::npos) << what;
    EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
    EXPECT_LT(what.size(), 400u) << "a message quotes values cut to a readable length";
  }
  EXPECT_EQ(world.current_scene().objects().size(), before);
}

// Several numbers sit just past a limit. 18446744073709551615 is 2^64 - 1, which would wrap to -1
// as a signed integer, and 4294967297 is 2^32 + 1, which would narrow to 1. 1e39 and 1e300 fit a
// double but not a float, and 1e400 fits neither. The depth cases meet different limits: 1000
// groups are refused with "deeper than", while 30 get as far as the element check, which names g25
// as the first group beyond 24. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayoutTest,
    ::testing::Values(
        BadLayout{"Json", R"({"type": "canvas", "children": [ {"type": "text",} ]})", "", "not valid JSON"},
        BadLayout{"NotAnElement", R"([1, 2])", "", "one element"},
        BadLayout{"UnknownType", R"({"type": "canvas", "children": [{"type": "buton", "id": "play"}]})", "play",
                  "unknown type 'buton'"},
        BadLayout{"UnknownField", R"({"type": "canvas", "children": [{"type": "text", "id": "title", "font": 1}]})",
                  "title", "unknown field 'font'"},
        BadLayout{"OutOfRange",
                  R"({"type": "canvas", "children": [{"type": "image", "id": "bar", "fill_amount": 1.5}]})", "bar",
                  "fill_amount"},
        BadLayout{"BadColour", R"({"type": "canvas", "children": [{"type": "panel", "id": "bg", "color": "#GG0000"}]})",
                  "bg", "color"},
        BadLayout{"WrongKind", R"({"type": "canvas", "id": "root", "children": [{"type": "text", "size": [1]}]})",
                  "child 0 of 'root'", "size"},
        BadLayout{"DuplicateId", R"({"type": "canvas", "children": [{"type": "text", "id": "dup"},
                                                                    {"type": "text", "id": "dup"}]})",
                  "dup", "twice"},
        BadLayout{"MissingReference",
                  R"({"type": "canvas", "children": [{"type": "toggle", "id": "low", "group": "nope"}]})", "low",
                  "'nope'"},
        BadLayout{"WrongReference", R"({"type": "canvas", "children": [
                    {"type": "button", "id": "b"}, {"type": "input_field", "id": "name", "text_view": "b"}]})",
                  "name", "not a text"},
        BadLayout{"TwoOn", R"({"type": "canvas", "children": [{"type": "toggle_group", "id": "g"},
                    {"type": "toggle", "id": "a", "group": "g", "is_on": true},
                    {"type": "toggle", "id": "b", "group": "g", "is_on": true}]})",
                  "b", "already has 'a' on"},
        BadLayout{"SliderValue", R"({"type": "canvas", "children": [{"type": "slider", "id": "s", "min": 0, "max": 2,
                    "value": 3}]})",
                  "s", "outside"},
        // What the parser alone would accept while the file's meaning changes, or that would bring it down.
        BadLayout{"DeepNesting", Nested(1000), "", "deeper than"},
        BadLayout{"DeepValue", OneChild(R"({"type": "text", "id": "t", "size": )" + std::string(1000, '[') +
                                        std::string(1000, ']') + "}"),
                  "", "children[0].size"},
        BadLayout{"TooManyLevels", Nested(30), "g25", "nest more than 24"},
        BadLayout{"DuplicateKey", OneChild(R"({"type": "text", "id": "t", "text": "Play", "text": "Quit"})"), "",
                  "children[0].text: is given twice"},
        BadLayout{"WrappedWholeNumber", R"({"type": "canvas", "id": "root", "sort_order": 18446744073709551615})",
                  "root", "not 18446744073709551615"},
        BadLayout{"NarrowedWholeNumber", R"({"type": "canvas", "id": "root", "sort_order": 4294967297})", "root",
                  "not 4294967297"},
        BadLayout{"WiderThan64Bits", R"({"type": "canvas", "id": "root", "sort_order": 99999999999999999999})", "",
                  "sort_order: the whole number 99999999999999999999 is too large"},
        BadLayout{"BeyondAFloat", OneChild(R"({"type": "text", "id": "t", "rotation": 1e300})"), "t",
                  "field 'rotation' must be a number a float can hold"},
        BadLayout{"BeyondADouble", OneChild(R"({"type": "text", "id": "t", "font_size": 1e400})"), "",
                  "children[0].font_size"},
        BadLayout{"BeyondAFloatInAList", OneChild(R"({"type": "scroll_list", "id": "l", "padding": [0, 0, 1e39, 0]})"),
                  "l", "padding"},
        BadLayout{"MegabyteValue", OneChild(R"({"type": "text", "id": "t", "font_size": ")" + kMegabyte + R"("})"), "t",
                  "font_size"},
        BadLayout{"MegabyteKey", OneChild(R"({"type": "text", "id": "t", ")" + kMegabyte + R"(": 1})"), "t",
                  "unknown field 'xxx"},
        BadLayout{"MegabyteUnterminated", OneChild(R"({"type": "text", "id": "t", "text": ")" + kMegabyte), "",
                  "not valid JSON"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

TEST_F(UiTest, MissingIdsFilesAndWrongTypesAreErrorsNamingFileAndId) {
  UiLayout layout = UiLayout::Load(kExample, world);
  try {
    // Differs from the real id playBtn only in the case of one letter, so lookups have to match
    // case exactly.
    layout.Get<engine::Button>("pLayBtn");
    FAIL();
  } catch (const UiLayoutError& e) {
    EXPECT_EQ(e.file(), kExample.string());
    EXPECT_EQ(e.element(), "pLayBtn");
  }
  try {
    layout.Get<engine::Button>("title");
    FAIL();
  } catch (const UiLayoutError& e) {
    // The id exists but belongs to another kind of element, and the message names both the kind
    // found and the kind asked for.
    EXPECT_NE(std::string(e.what()).find("'title': is a text, not a button"), std::string::npos) << e.what();
  }
  // Find reports the same two mistakes, an unknown id and a wrong type, as nullptr where Get
  // throws.
  EXPECT_EQ(layout.Find<engine::Button>("pLayBtn"), nullptr);
  EXPECT_EQ(layout.Find<engine::Button>("title"), nullptr);
  // This comes after the other lookups because it takes the whole tree down. The layout object
  // outlives its elements, and asking it for one of them must throw rather than return a reference
  // to something gone.
  layout.root().Destroy();
  Frame();
  EXPECT_THROW(layout.Object("title"), UiLayoutError) << "a destroyed element is not handed out";
  // A file that cannot be found gives the same exception type as bad content, so a caller needs
  // one handler for both.
  EXPECT_THROW(UiLayout::Load("ui/no_such_layout.json", world), UiLayoutError);
}

}  // namespace
