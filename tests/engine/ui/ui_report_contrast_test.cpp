// The layout check's readable-text rule: a caption is measured against its plate or the surfaces under its
// letters, see-through ones laid over the opaque one beneath; over the 3D (nothing opaque under it) it passes
// only if it would be readable whatever the picture is, and with nothing at all behind it never.
#include <string>

#include "engine/input/input.h"
#include "engine/ui/ui_report.h"
#include "ui_test_support.h"

namespace {

using UiReportContrast = UiTest;

TEST_F(UiReportContrast, ATextPassesOnlyWhereWhatLiesBehindItKeepsItReadable) {
  engine::Input::SetScreenSize(1920, 1080);
  struct Case {
    const char* what;
    const char* children;  // under a canvas; the text is "label"
    bool finding;
  };
  const Case cases[] = {
      {"white on an opaque navy panel",
       R"({ "type": "panel", "anchor": "center", "size": [600, 200], "color": "#0B1F3A",
            "children": [ { "type": "text", "id": "label", "anchor": "stretch", "text": "SPEED" } ] })",
       false},
      {"grey on an opaque grey panel",
       R"({ "type": "panel", "anchor": "center", "size": [600, 200], "color": "#707070",
            "children": [ { "type": "text", "id": "label", "anchor": "stretch", "text": "SPEED",
                            "color": "#A0A0A0" } ] })",
       true},
      {"white over the 3D with nothing behind it",
       R"({ "type": "text", "id": "label", "anchor": "center", "size": [600, 100], "text": "SPEED" })", true},
      {"white over the 3D on its own dark plate",
       R"({ "type": "text", "id": "label", "anchor": "center", "size": [600, 100], "text": "SPEED",
            "backdrop": "#0B1F3AD9" })",
       false},
      {"white over the 3D on a two-thirds black box: readable over any picture",
       R"({ "type": "panel", "anchor": "center", "size": [600, 200], "color": "#000000A8",
            "children": [ { "type": "text", "id": "label", "anchor": "stretch", "text": "SPEED" } ] })",
       false},
      {"yellow over the 3D on a faint box: a bright sky would swallow it",
       R"({ "type": "panel", "anchor": "center", "size": [600, 200], "color": "#0B1F3A40",
            "children": [ { "type": "text", "id": "label", "anchor": "stretch", "text": "SPEED",
                            "color": "#F2B705" } ] })",
       true},
      {"a faint row line over an opaque card: measured on the card",
       R"({ "type": "panel", "anchor": "center", "size": [800, 400], "color": "#0B1F3A",
            "children": [ { "type": "panel", "anchor": "center", "size": [600, 80], "color": "#FFFFFF20",
              "children": [ { "type": "text", "id": "label", "anchor": "stretch", "text": "SPEED" } ] } ] })",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::UiLayout layout = Load(std::string(R"({ "type": "canvas", "reference_resolution": [1920, 1080],
                                                    "children": [ )") + c.children + "] }");
    const engine::UiReport report = engine::InspectScreen(ui());
    bool low = false;
    for (const engine::UiFinding& f : report.findings) low = low || f.rule == "low contrast";
    EXPECT_EQ(low, c.finding) << engine::FormatUiReport(report);
    layout.root().Destroy();
    Frame();
  }
}

}  // namespace
