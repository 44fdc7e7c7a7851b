// The layout report over the screens the autopilot reaches: each moment is played headless to a point where the
// screen named is up, and the report must list it and find nothing wrong with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "velmora_process.h"

namespace {

struct Moment {
  const char* screen;           // what the player looks at
  std::vector<std::string> run;  // the run that reaches it
  const char* after;             // seconds of game time
  const char* listed;            // part of an element's path the report must list then
  const char* on = nullptr;      // the screen the run plays on to after that time (it may close within a frame)
  const char* seed = "5";
};

TEST(VelmoraUiReport, TheScreensTheAutopilotReachesHaveNoFindings) {
  const std::vector<Moment> moments = {
      {"splash", {"--autoplay", "--overs", "1"}, "0.3", "Splash/"},
      {"menu greeted by its dialogs, one at a time", {"--scene", "1"}, "2", "/_dailyRewards"},
      {"team choice", {"--autoplay", "--overs", "1"}, "1.5", "/_teamSelection"},
      {"match intro", {"--scene", "2", "--autoplay", "--overs", "1"}, "12", "/_MatchIntroBox"},
      {"the squads before the toss", {"--scene", "2", "--autoplay", "--overs", "1"}, "0.02", "/StartMatchBtn"},
      {"batting", {"--scene", "2", "--autoplay", "--overs", "1"}, "18", "/_BattingControls"},
      {"play", {"--scene", "2", "--autoplay", "--overs", "1"}, "20", "_scoreUI/scoreBar"},
      {"a six", {"--scene", "2", "--autoplay", "--overs", "1"}, "30", "/SixDistanceBox"},
      // The screens the autopilot closes as soon as they open, each reported the moment it is up.
      {"the toss's call", {"--scene", "2", "--autoplay", "--overs", "1"}, "0", "/_TossBox/HeadsBtn", "_TossBox"},
      {"a won toss", {"--scene", "2", "--autoplay", "--overs", "1"}, "0", "/_tossbox2/_bowlBtn", "_tossbox2"},
      {"a lost toss", {"--scene", "2", "--autoplay", "--overs", "1"}, "0", "/_tossbox2/_tossWinText", "_tossbox2",
       "2"},
      {"the batting card", {"--scene", "2", "--autoplay", "--overs", "1"}, "0", "BattingScorecard1/_panel/rows",
       "BattingScorecard1/_panel"},
      {"the bowling card choosing a bowler", {"--scene", "2", "--autoplay", "--overs", "1"}, "0",
       "BowlingScoreCard2/_panel/rows", "BowlingScoreCard2/_panel"},
      {"a wicket", {"--scene", "2", "--autoplay", "--overs", "2"}, "0", "/_battingStatsBox/_outTypeText",
       "_battingStatsBox", "3"},
      {"the innings summary", {"--scene", "2", "--autoplay", "--overs", "1"}, "0", "/InningSummaryBox/",
       "InningSummaryBox"},
      {"challenge", {"--autoplay", "--mode", "4", "--overs", "1"}, "3", "/ChallengBox"},
      {"nets", {"--autoplay", "--mode", "3", "--autoplay-balls", "2"}, "3", "Training/"},
      {"a world cup's fixtures", {"--autoplay", "--mode", "1", "--overs", "1"}, "2.5", "/_GroupMatches"},
      // --scene 2 --autoplay ends the run at the result, before the time asked for.
      {"the result of a \"BEAT YOUR BEST\" match", {"--scene", "2", "--autoplay", "--mode", "2", "--overs", "1"},
       "900", "/MatchEndBox"},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.screen);
    TempDir data;
    std::vector<std::string> args = m.run;
    for (const std::string a : {"--ui-report", "--seed", m.seed, "--after", m.after}) args.push_back(a);
    if (m.on) {
      args.push_back("--ui-report-on");
      args.push_back(m.on);
    }
    const ProcessResult r = RunVelmora(args, {"VELMORA_ASSETS", "VELMORA_DATA_DIR=" + data.path().string()});
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find(m.listed), std::string::npos) << "the screen is not up at " << m.after << " s:\n" << r.out;
    EXPECT_NE(r.out.find("ui-report: 0 findings"), std::string::npos) << r.out;
  }
}

TEST(VelmoraUiReport, AScreenThatNeverComesIsAFailureNotAnEmptyReport) {
  TempDir data;
  const ProcessResult r = RunVelmora({"--ui-report", "--scene", "1", "--ui-report-on", "NoSuchPanel", "--frames", "120"},
                                     {"VELMORA_ASSETS", "VELMORA_DATA_DIR=" + data.path().string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("NoSuchPanel never came on screen"), std::string::npos) << r.err;
}

// A phone held sideways, 844x390 CSS pixels: every control a player touches on the way through the menus, the
// economy's panels, a match and the nets is reached over 44 of them at least.
TEST(VelmoraUiReport, OnAPhonesScreenEveryControlIsLargeEnoughForAFinger) {
  const std::vector<Moment> moments = {
      {"the menu itself", {"--autoplay", "--overs", "1"}, "1", "/QuickPlayBtn"},
      {"the daily gift", {"--autoplay", "--autoplay-economy", "--overs", "1"}, "1.5", "/DailyCloseBtn"},
      {"the wheel", {"--autoplay", "--autoplay-economy", "--overs", "1"}, "5", "/PaidSpinBtn"},
      {"team choice and the squads", {"--autoplay", "--overs", "1"}, "1.5", "/PlayerDataBtn"},
      {"the squads before the toss", {"--scene", "2", "--autoplay", "--overs", "1"}, "0.02", "/StartMatchBtn"},
      {"batting", {"--scene", "2", "--autoplay", "--overs", "1"}, "18", "/_BattingControls"},
      {"play", {"--scene", "2", "--autoplay", "--overs", "1"}, "35", "_scoreUI/scoreBar"},
      {"challenge", {"--autoplay", "--mode", "4", "--overs", "1"}, "3", "/ChallengBox"},
      {"bowling in the nets", {"--autoplay", "--mode", "3", "--training", "1", "--autoplay-balls", "2"}, "16",
       "Training/"},
      {"a world cup's fixtures", {"--autoplay", "--mode", "1", "--overs", "1"}, "2.5", "/_GroupMatches"},
      {"the result", {"--scene", "2", "--autoplay", "--mode", "2", "--overs", "1"}, "900", "/MatchEndBox"},
      // Too few rows of the fixed card fit a finger here: the bowlers to choose from stand as tiles.
      {"choosing a bowler", {"--scene", "2", "--autoplay", "--overs", "1"}, "0", "BowlingScoreCard2/_panel/rows",
       "BowlingScoreCard2/_panel"},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.screen);
    TempDir data;
    std::vector<std::string> args = m.run;
    for (const std::string a : {"--ui-report", "--screen", "844x390", "--seed", "5", "--after", m.after}) {
      args.push_back(a);
    }
    if (m.on) {
      args.push_back("--ui-report-on");
      args.push_back(m.on);
    }
    const ProcessResult r = RunVelmora(args, {"VELMORA_ASSETS", "VELMORA_DATA_DIR=" + data.path().string()});
    EXPECT_NE(r.out.find(m.listed), std::string::npos) << "the screen is not up at " << m.after << " s:\n" << r.out;
    EXPECT_EQ(r.out.find("too small to touch"), std::string::npos) << r.out;
  }
}

TEST(VelmoraUiReport, CannotBeAskedForAWindowsPicture) {
  const ProcessResult r = RunVelmora({"--ui-report", "--screenshot", "shot.png"}, {"VELMORA_ASSETS"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("--ui-report"), std::string::npos) << r.err;
}

}  // namespace
