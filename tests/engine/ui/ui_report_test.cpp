// The layout report's touch rule: a control a finger cannot reliably reach is a finding.
#include "engine/ui/ui_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "ui_test_support.h"

namespace {

struct TouchCase {
  const char* name;
  float least;      // the UI's least touch size, pixels
  float size;       // both buttons' sides
  float apart;      // their middles' distance, one above the other
  float bottom;     // where the lower one's bottom edge stands
  int findings;
};

class UiReportTouchTest : public UiTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(UiReportTouchTest, ControlsTooSmallForAFingerAreFound) {
  const TouchCase& c = GetParam();
  engine::Input::SetScreenSize(1920, 1080);  // the reference: a canvas unit is a pixel
  const std::string size = std::to_string(c.size);
  const std::string json = R"({ "type": "canvas", "children": [
      { "type": "button", "id": "low", "anchor": "bottom", "pivot": [0.5, 0], "size": [)" + size + ", " + size +
                           R"(], "position": [0, )" + std::to_string(c.bottom) + R"(], "color": "#FFFFFF" },
      { "type": "button", "id": "high", "anchor": "bottom", "pivot": [0.5, 0], "size": [)" + size + ", " + size +
                           R"(], "position": [0, )" + std::to_string(c.bottom + c.apart) +
                           R"(], "color": "#FFFFFF" } ] })";
  engine::UiLayout layout = Load(json);
  ui().set_least_touch_pixels(c.least);
  const engine::UiReport report = engine::InspectScreen(ui());
  int small = 0;
  for (const engine::UiFinding& f : report.findings) small += f.rule == "too small to touch";
  EXPECT_EQ(small, c.findings) << engine::FormatUiReport(report);
}

INSTANTIATE_TEST_SUITE_P(
    Touch, UiReportTouchTest,
    ::testing::Values(TouchCase{"LargeEnough", 44, 50, 100, 200, 0},
                      TouchCase{"SmallButWithRoomAroundToGrow", 44, 36, 100, 200, 0},
                      TouchCase{"SmallAndCloseTogether", 44, 36, 40, 200, 2},
                      TouchCase{"SmallAtTheScreensEdgeWithNoRoomBelow", 44, 36, 100, 0, 1},
                      TouchCase{"NoLeastSizeNoRule", 0, 20, 22, 0, 0}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

}  // namespace
