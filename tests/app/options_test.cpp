/*
 * Checks how command lines become options: values given are stored, options left out keep their
 * defaults, and bad lines give no options but a short message naming the trouble. ParseOptions
 * takes the arguments without a program name and returns something testable as a bool, with the
 * reason in the error string.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, DefaultsAndValues) {
  std::string error;
  auto o = app::ParseOptions({}, error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  EXPECT_FLOAT_EQ(o->frame_time, 1.0f / 60.0f);
  o = app::ParseOptions(
      {"--headless", "--frame-time", "0.02", "--seed", "99", "--frames", "10", "--kill-at", "250", "--term-at", "7"},
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_FLOAT_EQ(o->frame_time, 0.02f);
  EXPECT_EQ(o->seed, 99u);
  EXPECT_TRUE(o->seed_given);
  EXPECT_EQ(o->frames, 10);
  EXPECT_EQ(o->kill_at, 250);
  EXPECT_EQ(o->term_at, 7);
  // Options not named on this line still have their defaults; -1 stands for no scene chosen.
  EXPECT_FALSE(o->autoplay);
  EXPECT_EQ(o->scene, -1);
  o = app::ParseOptions({"--autoplay", "--skill", "0.25", "--scene", "2", "--mode", "4", "--overs", "5", "--t1", "3",
                         "--t2", "4", "--stadium", "1", "--pitch", "2"},
                        error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->autoplay);
  EXPECT_FLOAT_EQ(o->skill, 0.25f);
  EXPECT_EQ(o->scene, 2);
  EXPECT_EQ(o->mode, 4);
  EXPECT_EQ(o->overs, 5);
  EXPECT_EQ(o->t1, 3);
  EXPECT_EQ(o->t2, 4);
  EXPECT_EQ(o->stadium, 1);
  EXPECT_EQ(o->pitch, 2);
  // --screen is accepted together with --ui-report; the last bad case below gives it alone and is
  // refused.
  o = app::ParseOptions({"--ui-report", "--screen", "844x390"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screen_width, 844);
  EXPECT_EQ(o->screen_height, 390);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
  // Each case pairs a command line with a piece of text its message must contain, so the wording
  // around that piece may change without breaking the test.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--frame-time"}, "needs a value"},
      {{"--frame-time", "0"}, "--frame-time"},
      {{"--frame-time", "abc"}, "abc"},
      {{"--seed", "-1"}, "--seed"},
      {{"--frames", "x"}, "--frames"},
      {{"--kill-at", "0"}, "--kill-at takes a frame number"},
      {{"--term-at", "-3"}, "--term-at takes a frame number"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"--skill", "1.5"}, "--skill"},
      {{"--mode", "5"}, "--mode takes"},
      {{"--overs", "0"}, "--overs takes"},
      {{"--overs", "51"}, "--overs takes"},
      {{"--scene", "7"}, "--scene takes"},
      {{"--t1", "-2"}, "--t1 takes"},
      {{"--assets", ""}, "--assets takes the directory"},
      {{"--data-dir", ""}, "--data-dir takes the directory"},
      {{std::string(5000, 'x')}, "unknown option 'xxxxxxxx"},
      {{"--frames", std::string(5000, '9')}, "--frames takes"},
      {{"--ui-report", "--screen", "844"}, "--screen takes a size"},
      {{"--ui-report", "--screen", "100x390"}, "--screen takes a size"},
      {{"--ui-report", "--screen", "844x390x2"}, "--screen takes a size"},
      {{"--screen", "844x390"}, "--screen sizes the screen of --ui-report"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseOptions(c.args, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // The two arguments of 5000 characters are what this limit is for: a message that repeated one
    // in full would be far over 200.
    EXPECT_LT(error.size(), 200u) << "an argument is named, not echoed whole";
  }
  EXPECT_NE(app::HelpText().find("--headless"), std::string::npos);
}

}  // namespace
