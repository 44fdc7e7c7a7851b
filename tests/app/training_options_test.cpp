// The command line of the nets: which training the autopilot plays and for how many balls, and the scene.
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(TrainingOptions, TheNetsAreAStartSceneAndTheAutopilotsTrainingIsChosenWithItsBalls) {
  std::string error;
  // Mode 3 without --training must fall back to 0 and a positive number of balls. The next list
  // sets both explicitly and, with --scene, goes without --autoplay.
  auto o = app::ParseOptions({"--autoplay", "--mode", "3"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->training, 0) << "batting by default";
  EXPECT_GT(o->autoplay_balls, 0);
  o = app::ParseOptions({"--scene", "3", "--training", "1", "--autoplay-balls", "40"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->scene, 3);
  EXPECT_EQ(o->training, 1);
  EXPECT_EQ(o->autoplay_balls, 40);
  // Each row is a value just outside a range or a count of zero. The error string is shared with
  // the calls above, so every refused list has to write its own message for the search to succeed.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } bad[] = {
      {{"--training", "2"}, "--training takes"},
      {{"--training", "-1"}, "--training takes"},
      {{"--autoplay-balls", "0"}, "--autoplay-balls takes"},
      {{"--scene", "4"}, "--scene takes"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(app::ParseOptions(c.args, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  EXPECT_NE(app::HelpText().find("--autoplay-balls"), std::string::npos);
}

}  // namespace
