// The panels a player opens on the way (the menu's pop-ups, the economy's panels, the match's dialogs), laid out
// on a phone held sideways, 844x390 CSS pixels: every control on them is reached over 44 of them at least. The
// screens the autopilot reaches (the challenge, a world cup, the squads) are checked the same way by the layout
// report's own test; the rows code builds (a bowling card's bowlers) by neither.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_report.h"
#include "engine/ui/ui_system.h"

namespace {

struct PhonePanel {
  const char* file;                // under assets/ui
  std::vector<const char*> shown;  // what a player has opened
};

TEST(PhoneTouch, EveryControlOfThePanelsAPlayerOpensIsLargeEnoughForAFinger) {
  const std::vector<PhonePanel> panels = {
      {"menu/settings.json", {"_settingsBox"}},
      {"menu/stats.json", {"_playerStats"}},
      {"menu/economy_rate_us.json", {"_rateUsDialogue"}},
      {"menu/economy_shop.json", {"_shopBox"}},
      {"menu/economy_spin.json", {"_spinPanel"}},
      {"menu/overs.json", {"_oversSelection"}},
      {"menu/ask_training.json", {"_askForTrainings"}},
      {"menu/economy_promotion.json", {"_customAdsPanel"}},
      {"match/toss.json", {"_TossBox"}},
      {"match/toss.json", {"_tossbox2"}},
      {"match/pause.json", {"_pauseBox"}},
      {"match/second_chance.json", {"ExtraChancePanel"}},
      {"match/result.json", {"MatchEndBox"}},
      {"match/start_match.json", {"_StartMatchSummaryBox"}},
      {"match/batting_card.json", {"_panel", "skipBtn1"}},
      {"match/bowling_card.json", {"_panel"}},
      {"match/summary.json", {"InningSummaryBox"}},
      {"menu/economy_daily.json", {"_dailyRewards"}},
      {"menu/stadium.json", {"_stadiumSelection"}},
      {"menu/team_selection.json", {"_teamSelection"}},
      {"training/tutorial.json", {"battingTut"}},
      {"training/tutorial.json", {"bowlingTut"}},
  };
  for (const PhonePanel& p : panels) {
    SCOPED_TRACE(p.file);
    engine::World world;
    engine::Input::SetScreenSize(844, 390);
    engine::UiLayout layout =
        engine::UiLayout::Load(std::string(VELMORA_SOURCE_ASSETS) + "/ui/" + p.file, world);
    for (const char* id : p.shown) layout.Object(id).SetActive(true);
    world.RunFrames(1);
    engine::UiSystem& ui = world.GetSystem<engine::UiSystem>();
    ui.set_least_touch_pixels(engine::kLeastTouchPoints);
    const engine::UiReport report = engine::InspectScreen(ui);
    int controls = 0;
    for (const engine::UiReportItem& item : report.items) controls += item.kind != "text";
    EXPECT_GT(controls, 0) << "nothing to touch shown";
    for (const engine::UiFinding& f : report.findings) {
      EXPECT_NE(f.rule, "too small to touch") << f.what;
    }
  }
  engine::Input::SetScreenSize(1920, 1080);
}

}  // namespace
