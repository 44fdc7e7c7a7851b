// The UI as the window draws it: sprite pictures tinted by their image's colour (with their fills and kept
// aspect), button outlines, texts held inside their rectangles, the bars around a letterboxed canvas, and an
// input field typed into through SDL. The window is 4:3, so a letterboxed canvas has bars above and below.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/camera/camera_brain.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "window_fixture.h"

namespace {

// Draws small canvases from JSON in a real window and checks the pixels read back. A test builds
// its layout, mostly through Show, asks the UI system where an element landed on the screen, and
// samples a captured frame at points worked out from that rectangle. Points are in window pixels
// with y going up, which is also what the fixture's ColorAt expects. Input goes through SDL's
// event queue, so it takes effect in the next Frame.
constexpr std::uint32_t kBlue = 0x0000FF;

int Red(std::uint32_t c) { return static_cast<int>(c >> 16 & 0xFF); }
int Green(std::uint32_t c) { return static_cast<int>(c >> 8 & 0xFF); }
int Blue(std::uint32_t c) { return static_cast<int>(c & 0xFF); }

class UiRenderTest : public WindowFixture {
 protected:
  // The fixture's default of 640x360 is already 16:9 and would leave a letterboxed canvas no bars.
  UiRenderTest() : WindowFixture(640, 480) {}

  // The elements on a canvas over a blue background.
  engine::UiLayout Show(const std::string& children) {
    // The children are spliced in after the background's comma, so the argument must hold at least
    // one JSON object and no trailing comma. The background comes first so that the others are
    // drawn over it.
    const std::string json = R"({ "type": "canvas", "children": [
        { "type": "panel", "id": "bg", "anchor": "stretch", "color": "#0000FF" }, )" +
                             children + "] }";
    engine::UiLayout layout = engine::UiLayout::FromString(json, "ui_render_test.json", world_);
    // This frame's pixels are dropped. Tests capture their own afterwards.
    Frame();
    return layout;
  }
  engine::UiRect RectOf(const engine::UiLayout& layout, const char* id) {
    engine::UiRect rect;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
    // After a failure the test goes on with the rectangle as it was left.
    EXPECT_TRUE(world_.GetSystem<engine::UiSystem>().ScreenRectOf(layout.Object(id), rect)) << id;
    return rect;
  }
  std::uint32_t At(const std::vector<std::uint8_t>& frame, glm::vec2 p) const {
    // The cast drops the fraction, and ColorAt clamps to the window, so a point past its edge
    // reads the nearest edge pixel.
    return ColorAt(frame, static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(UiRenderTest, SpriteImagesShowTheirPicturesTintedByTheirColour) {
  const engine::UiLayout layout = Show(R"(
    { "type": "image", "id": "ring", "anchor": "left", "position": [100, 200], "size": [500, 500],
      "sprite": "ui/timer_ring", "color": "#FF0000" },
    { "type": "image", "id": "timer", "anchor": "left", "position": [100, -300], "size": [500, 500],
      "sprite": "ui/timer_ring", "color": "#FF0000", "fill_method": "radial", "fill_amount": 0.25 },
    { "type": "image", "id": "coin", "anchor": "right", "position": [-100, 0], "size": [800, 400],
      "sprite": "coin/heads", "preserve_aspect": true }
  )");
  const std::vector<std::uint8_t> frame = Frame();

  const engine::UiRect ring = RectOf(layout, "ring");
  const glm::vec2 c = ring.center();
  const float band = ring.width() * 0.5f * 0.84f;  // the timer ring's band, as a share of its half width
  EXPECT_EQ(At(frame, c), kBlue) << "the ring's middle shows what lies behind";
  // Two pixels in from the corner is still within the picture's rectangle but outside the round
  // ring, so a picture drawn as a plain tinted square fails here.
  EXPECT_EQ(At(frame, ring.min + 2.0f), kBlue) << "and so does its corner";
  for (const glm::vec2 on_band : {c + glm::vec2(band, 0), c - glm::vec2(band, 0), c + glm::vec2(0, band)}) {
    const std::uint32_t px = At(frame, on_band);
    EXPECT_GT(Red(px), 200) << std::hex << px;
    EXPECT_LT(Blue(px), 60) << std::hex << px;
  }

  // A quarter of a radial fill from the top, clockwise, shows the band's upper right only.
  const engine::UiRect timer = RectOf(layout, "timer");
  const glm::vec2 t = timer.center();
  // The same band radius turned by 45 degrees. For a ring 100 pixels wide the radius is 42 and
  // each offset about 29.7.
  const float diagonal = timer.width() * 0.5f * 0.84f * 0.7071f;
  EXPECT_GT(Red(At(frame, t + glm::vec2(diagonal, diagonal))), 200);
  // These are the two quarters next to the filled one. A fill running the other way from the top
  // would colour the upper left, and one starting at the right would colour the lower right.
  for (const glm::vec2 unfilled : {glm::vec2(-diagonal, diagonal), glm::vec2(diagonal, -diagonal)}) {
    EXPECT_EQ(At(frame, t + unfilled), kBlue);
  }

  // The coin keeps its round shape in a wide rectangle: gold in the middle band of its face, nothing beside it.
  const engine::UiRect coin = RectOf(layout, "coin");
  const glm::vec2 m = coin.center();
  // With its aspect kept, the coin's radius is half the rectangle's height, so 0.4 of the height
  // is still on the face.
  const std::uint32_t face = At(frame, m + glm::vec2(coin.height() * 0.4f, 0.0f));
  EXPECT_GT(Red(face), 200);
  EXPECT_GT(Green(face), 150);
  EXPECT_LT(Blue(face), 120) << std::hex << face;
  // The rectangle is twice as wide as it is high and reaches 1.0 height to either side. A point at
  // 0.6 is therefore inside it but past the coin, where a stretched picture would show.
  EXPECT_EQ(At(frame, m + glm::vec2(coin.height() * 0.6f, 0.0f)), kBlue) << "beside the coin";
}

TEST_F(UiRenderTest, AnOutlinedButtonShowsItsOutlineOnItsBorder) {
  const engine::UiLayout layout = Show(R"(
    { "type": "button", "id": "heads", "anchor": "center", "size": [600, 300], "color": "#202020",
      "outline_color": "#FFD000" }
  )");
  const engine::UiRect r = RectOf(layout, "heads");
  // The middles of the four edges. When a max edge falls on a whole pixel, the pixel sampled is
  // the first one beyond the rectangle, so the outline has to cover both sides of the border.
  const std::vector<glm::vec2> border = {
      {r.min.x, r.center().y}, {r.max.x, r.center().y}, {r.center().x, r.min.y}, {r.center().x, r.max.y}};
  const std::vector<std::uint8_t> marked = Frame();
  for (const glm::vec2 p : border) EXPECT_EQ(At(marked, p), 0xFFD000u) << p.x << "," << p.y;
  EXPECT_EQ(At(marked, r.center()), 0x202020u);

  // Just the colour changes, so the border points worked out above still hold for the next frame.
  layout.Get<engine::Button>("heads").set_outline_color(engine::Color::Clear());
  const std::vector<std::uint8_t> plain = Frame();
  // The pixel may now be the button's fill or the background, so the check is that the outline's
  // colour is gone.
  for (const glm::vec2 p : border) EXPECT_NE(At(plain, p), 0xFFD000u) << "a clear outline draws none";
}

TEST_F(UiRenderTest, ATextTooWideForItsRectangleShrinksInsideIt) {
  const engine::UiLayout layout = Show(R"(
    { "type": "text", "id": "label", "anchor": "center", "size": [500, 200], "font_size": 120,
      "text": "A LABEL FAR TOO LONG FOR ITS BOX", "color": "#FFFFFF" }
  )");
  const std::vector<std::uint8_t> frame = Frame();
  const engine::UiRect r = RectOf(layout, "label");
  // Background, letters and the blended edges between them make three colours; an empty rectangle
  // would give one.
  EXPECT_GE(ColorsIn(frame, r).size(), 3u) << "the text is drawn";
  // The strips stop a pixel short of the rectangle, so a partly covered edge pixel does not count
  // as a spill. With r.min.x at 150.5 the left strip reads columns 0 to 148. An empty strip would
  // fail too, as its colour set would not equal the single blue.
  const engine::UiRect left{{0.0f, r.min.y}, {r.min.x - 1.0f, r.max.y}};
  const engine::UiRect right{{r.max.x + 1.0f, r.min.y}, {640.0f, r.max.y}};
  EXPECT_EQ(ColorsIn(frame, left), std::set<std::uint32_t>{kBlue}) << "nothing spills to the left";
  EXPECT_EQ(ColorsIn(frame, right), std::set<std::uint32_t>{kBlue}) << "nothing spills to the right";
}

TEST_F(UiRenderTest, ALetterboxedCanvasFramesTheViewWithBarsOfTheClearColour) {
  // A wall filling the camera's view, so the bars must be drawn for the clear colour to show.
  AddCamera({0.0f, 1.0f, -5.0f}, {0.0f, 1.0f, 0.0f});
  engine::SceneObject& wall = world_.CreateObject("wall");
  wall.transform().set_position({0.0f, 1.0f, 0.0f});
  auto& look = wall.AddComponent<engine::MeshRenderer>();
  look.mesh = std::make_shared<const engine::Mesh>(engine::Box({40.0f, 40.0f, 1.0f}));
  look.materials[0].color = {0.9f, 0.1f, 0.1f, 1.0f};

  const engine::UiLayout layout = engine::UiLayout::FromString(R"({
    "type": "canvas", "scale_mode": "letterbox",
    "children": [ { "type": "button", "id": "go", "anchor": "center", "size": [400, 200], "color": "#FFFFFF" } ]
  })",
                                                               "letterbox.json", world_);
  Frame();
  const std::vector<std::uint8_t> frame = Frame();
  // Whatever the 3D view clears with, the bars take it.
  GLfloat clear[4] = {0, 0, 0, 0};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  const auto byte = [](GLfloat v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
  const std::uint32_t clear_color = byte(clear[0]) << 16 | byte(clear[1]) << 8 | byte(clear[2]);
  // 640 wide at 16:9 is 360 high: 60-pixel bars above and below.
  for (const int y : {5, 55, 425, 475}) EXPECT_EQ(ColorAt(frame, 320, y), clear_color) << "bar at " << y;
  for (const int y : {65, 415}) {
    const std::uint32_t view = ColorAt(frame, 40, y);
    EXPECT_GT(Red(view), 2 * Green(view)) << "the red wall at " << y << ": " << std::hex << view;
  }
  EXPECT_EQ(At(frame, RectOf(layout, "go").center()), 0xFFFFFFu);
}

TEST_F(UiRenderTest, AFieldTypedIntoThroughSdlTakesTheTextAndShowsACaretWhileEditing) {
  const engine::UiLayout layout = Show(R"(
    { "type": "input_field", "id": "name", "anchor": "center", "size": [800, 160], "color": "#202020",
      "placeholder": "Player name", "text_view": "nameText",
      "children": [ { "type": "text", "id": "nameText", "anchor": "stretch", "font_size": 80,
                      "color": "#FFFFFF" } ] }
  )");
  auto& field = layout.Get<engine::InputField>("name");
  const engine::UiRect r = RectOf(layout, "name");
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no typing before a field asks";
  // Press and release go into separate frames, so the UI is stepped once with the button held
  // down.
  Click(r.center(), SDL_MOUSEBUTTONDOWN);
  Frame();
  Click(r.center(), SDL_MOUSEBUTTONUP);
  Frame();
  // The rest of the test means nothing without an editing field, so it stops here.
  ASSERT_TRUE(field.editing());
  EXPECT_TRUE(SDL_IsTextInputActive()) << "the platform's text input is on while the field edits";

  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text.text, "Ab", sizeof(typed.text.text));
  SDL_PushEvent(&typed);
  const std::vector<std::uint8_t> editing = Frame();
  EXPECT_EQ(field.text(), "Ab");

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // The scancode is the one key code filled in; the key symbol stays zero.
  key.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&key);
  Frame();
  EXPECT_FALSE(field.editing());
  EXPECT_FALSE(SDL_IsTextInputActive());
  // Taken one frame after editing ended, to compare with the frame captured while typing.
  const std::vector<std::uint8_t> done = Frame();

  // The caret stands right after the text, which is centred: the right half of the field changes.
  const engine::UiRect right_half{{r.center().x, r.min.y}, r.max};
  int changed = 0;
  for (int y = static_cast<int>(right_half.min.y); y < static_cast<int>(right_half.max.y); ++y) {
    for (int x = static_cast<int>(right_half.min.x); x < static_cast<int>(right_half.max.x); ++x) {
      changed += ColorAt(editing, x, y) != ColorAt(done, x, y) ? 1 : 0;
    }
  }
  // Even a caret one pixel wide passes once it is 21 pixels high.
  EXPECT_GT(changed, 20) << "a caret shows while editing and goes with it";
}

// No text here: with a text drawn over these frames the leak checker's exit scan crashed in a third of its runs
// under ctest, on a dynamic thread-local block with a nonsense range, after the test itself had passed. A
// changed text is one more field of the same comparison.
TEST_F(UiRenderTest, TheUiIsBuiltAgainOnlyWhenWhatItShowsChangedAndThenShowsTheChange) {
  const engine::UiLayout layout = Show(R"(
    { "type": "image", "id": "box", "anchor": "center", "size": [200, 200], "color": "#FF0000" }
  )");
  engine::Image& box = layout.Get<engine::Image>("box");
  const engine::UiRect r = RectOf(layout, "box");
  const engine::GlUiRenderer& ui = renderer_.ui();
  Frame();
  const std::uint64_t built = ui.rebuilds();
  Frame();
  Frame();
  EXPECT_EQ(ui.rebuilds(), built) << "nothing changed";

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::function<void(const std::vector<std::uint8_t>&)> shows;
  };
  const Change changes[] = {
      {"a colour", [&] { box.set_color(engine::Color{0.0f, 1.0f, 0.0f, 1.0f}); },
       [&](const auto& f) { EXPECT_EQ(At(f, r.center()), 0x00FF00u); }},
      {"a fill",
       [&] {
         box.set_fill_method(engine::FillMethod::Horizontal);
         box.set_fill_amount(0.5f);
       },
       [&](const auto& f) {
         EXPECT_EQ(At(f, {r.min.x + r.width() * 0.25f, r.center().y}), 0x00FF00u);
         EXPECT_EQ(At(f, {r.min.x + r.width() * 0.75f, r.center().y}), kBlue);
       }},
      {"a move", [&] { layout.Get<engine::RectTransform>("box").set_anchored_position({150.0f, 0.0f}); },
       [&](const auto& f) { EXPECT_EQ(At(f, {r.min.x + 10.0f, r.center().y}), kBlue); }},
      {"hiding", [&] { layout.Object("box").SetActive(false); },
       [&](const auto& f) { EXPECT_EQ(ColorsIn(f, r), std::set<std::uint32_t>{kBlue}); }},
  };
  for (const Change& change : changes) {
    const std::uint64_t before = ui.rebuilds();
    change.apply();
    change.shows(Frame());
    EXPECT_EQ(ui.rebuilds(), before + 1) << change.what;
    change.shows(Frame());
    EXPECT_EQ(ui.rebuilds(), before + 1) << change.what << ": the frame after draws the kept batches";
  }
}

}  // namespace
