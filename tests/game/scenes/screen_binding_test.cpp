// Binding a component's fields from a layout by id: each field gets the element of its id as the field's
// type, from the layout or from inside one clone of a template, and a missing or mistyped element is an
// error naming the file and the id.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/scenes/screen_binding.h"

namespace {

using engine::UiLayout;
using match_build::BindFields;
using match_build::BindInClone;

// Binds the fields of a plain struct to the elements of a small layout and compares each pointer
// with the one the layout returns for that id. A table entry pairs an id with a pointer to member,
// and the member's type decides how the element is taken: as an object, as a component, or
// appended to a vector. BindFields looks in the whole layout and BindInClone inside one instance
// of a template, both with an optional prefix for the ids. Failures must arrive as a UiLayoutError
// that carries the file and the id.
struct Header {
  engine::Text* title = nullptr;
};

// The header's field comes from a base class, as TeamSheet's do on the cards.
struct Screen : Header {
  engine::SceneObject* panel = nullptr;
  engine::Button* closeBtn = nullptr;
  engine::Text* nameText = nullptr;
  std::vector<engine::Image*> icons;
  std::vector<engine::Text*> names;
  // A single field beside the vector: each further row bound overwrites it, where `icons` grows.
  engine::SceneObject* lastIcon = nullptr;
};

// The ids inside the template begin with "row", so the prefix "row" with the entry "Name" gives
// "rowName"; "sheet1Name" is there for the same purpose outside a template.
constexpr const char* kLayout = R"({
  "type": "canvas", "id": "panel",
  "children": [
    { "type": "text", "id": "title" },
    { "type": "button", "id": "closeBtn", "color": "#FFFFFF" },
    { "type": "image", "id": "icon1", "color": "#FFFFFF" },
    { "type": "image", "id": "icon2", "color": "#FFFFFF" },
    { "type": "text", "id": "sheet1Name" },
    { "type": "group", "id": "rows" },
    { "type": "group", "id": "row", "template": true,
      "children": [ { "type": "text", "id": "rowName" }, { "type": "image", "id": "rowIcon", "color": "#FFFFFF" } ] }
  ]
})";

class ScreenBindingTest : public ::testing::Test {
 protected:
  engine::World world;
  // The layout is built into `world`, so it must be declared after it. The text comes from the
  // string above; "screen.json" is the name that errors must report.
  UiLayout layout = UiLayout::FromString(kLayout, "screen.json", world);
  Screen screen;
};

TEST_F(ScreenBindingTest, EachFieldGetsTheElementOfItsIdAsTheFieldsType) {
  // UI_FIELD uses the field's own name as the id. `title` is a pointer to a member of Header, so
  // the table has to accept members of a base class too.
  BindFields(screen, layout,
             {UI_FIELD(Screen, panel), UI_FIELD(Screen, title), UI_FIELD(Screen, closeBtn),
              {"icon1", &Screen::icons}, {"icon2", &Screen::icons}});
  BindFields(screen, layout, {{"Name", &Screen::nameText}}, "sheet1");
  EXPECT_EQ(screen.panel, &layout.Object("panel"));
  EXPECT_EQ(screen.title, &layout.Get<engine::Text>("title"));
  EXPECT_EQ(screen.closeBtn, &layout.Get<engine::Button>("closeBtn"));
  EXPECT_EQ(screen.icons, (std::vector<engine::Image*>{&layout.Get<engine::Image>("icon1"),
                                                        &layout.Get<engine::Image>("icon2")}))
      << "two entries for one vector append in table order";
  EXPECT_EQ(screen.nameText, &layout.Get<engine::Text>("sheet1Name")) << "the prefix goes before the id";
}

TEST_F(ScreenBindingTest, ARowBindsTheElementsOfItsOwnCloneNotTheTemplates) {
  std::vector<engine::SceneObject*> rows;
  for (int k = 0; k < 2; ++k) {
    engine::SceneObject& row = layout.Instantiate("row", layout.Object("rows"));
    // "Icon" stands twice on purpose: one element may fill two fields, here the vector as an image
    // and `lastIcon` as its object.
    BindInClone(screen, layout, row, {{"Name", &Screen::names}, {"Icon", &Screen::icons}, {"Icon", &Screen::lastIcon}},
                "row");
    rows.push_back(&row);
  }
  ASSERT_EQ(screen.names.size(), 2u);
  ASSERT_EQ(screen.icons.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    // Each clone holds one text and one image, so the first found under a row is the one that must
    // have been bound.
    EXPECT_EQ(screen.names[k], rows[k]->GetComponentInChildren<engine::Text>(true)) << "row " << k;
    EXPECT_EQ(screen.icons[k], rows[k]->GetComponentInChildren<engine::Image>(true)) << "row " << k;
  }
  EXPECT_EQ(screen.lastIcon, &screen.icons[1]->object()) << "an object field takes the last row's object";
  EXPECT_NE(screen.names[0], &layout.Get<engine::Text>("rowName")) << "the template itself stays unbound";
}

TEST_F(ScreenBindingTest, AMissingOrMistypedElementNamesTheFileAndTheId) {
  // Needed for the case outside the clone: "title" exists in the layout but not below this row, so
  // binding it there must fail.
  engine::SceneObject& row = layout.Instantiate("row", layout.Object("rows"));
  // Each `bind` must throw, and `element` is the id the error must name, with any prefix already
  // joined on: "sheet2" and "Name" give "sheet2Name". In the first and last cases a good entry
  // comes before the bad one, so the error must name the entry that failed and not simply the
  // first.
  const struct {
    const char* what;
    std::function<void()> bind;
    const char* element;
  } cases[] = {
      {"missing", [&] { BindFields(screen, layout, {UI_FIELD(Screen, title), {"gone", &Screen::title}}); }, "gone"},
      {"mistyped", [&] { BindFields(screen, layout, {{"title", &Screen::closeBtn}}); }, "title"},
      {"mistyped in a vector", [&] { BindFields(screen, layout, {{"title", &Screen::icons}}); }, "title"},
      {"prefixed", [&] { BindFields(screen, layout, {{"Name", &Screen::nameText}}, "sheet2"); }, "sheet2Name"},
      {"outside the clone", [&] { BindInClone(screen, layout, row, {UI_FIELD(Screen, title)}); }, "title"},
      {"required control", [&] { match_build::Require<engine::Button>(layout, {"closeBtn", "title"}); }, "title"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.bind();
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test through gtest.
      ADD_FAILURE() << "bound without an error";
    } catch (const engine::UiLayoutError& e) {
      EXPECT_EQ(e.file(), "screen.json");
      EXPECT_EQ(e.element(), c.element) << e.what();
    }
  }
}

}  // namespace
