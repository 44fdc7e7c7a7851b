// Text widths for layout decisions: the estimate headless runs use, and a measurer installed in its place.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/ui/text_measure.h"

namespace {

TEST(TextMeasureTest, TextsThatDoNotFitShrinkByTheirWidestLine) {
  ASSERT_EQ(engine::InstalledTextMeasurer(), nullptr);
  const float one_line = engine::MeasureTextWidth("ABCD", 50.0f);
  EXPECT_GT(one_line, 0.0f);
  EXPECT_FLOAT_EQ(engine::MeasureTextWidth("ABCD", 100.0f), 2.0f * one_line) << "width follows the size";
  EXPECT_FLOAT_EQ(engine::MeasureTextWidth("AB\nABCD\n", 50.0f), one_line) << "the widest line counts";
  EXPECT_FLOAT_EQ(engine::MeasureTextWidth("\xC3\xA9t\xC3\xA9", 50.0f), 0.75f * one_line) << "characters, not bytes";

  const struct {
    const char* text;
    float width;
    float size;
  } cases[] = {
      {"ABCD", one_line * 2.0f, 50.0f},      // room to spare: its own size
      {"ABCD", one_line, 50.0f},             // just fits
      {"ABCD", one_line / 2.0f, 25.0f},      // half the room: half the size
      {"AB\nABCD", one_line / 2.0f, 25.0f},  // shrunk for its widest line
      {"", 0.0f, 50.0f},                     // nothing to fit
      {"ABCD", 0.0f, 0.0f},                  // no room at all
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(engine::FittedFontSize(c.text, 50.0f, c.width), c.size) << c.text << " in " << c.width;
  }
}

TEST(TextMeasureTest, AnInstalledMeasurerDecidesUntilItIsRemoved) {
  struct Narrow : engine::TextMeasurer {
    float LineWidth(std::string_view line, float size) const override {
      return static_cast<float>(line.size()) * size * 0.25f;
    }
  } narrow;
  const float estimated = engine::MeasureTextWidth("ABCD", 40.0f);
  engine::InstallTextMeasurer(&narrow);
  EXPECT_FLOAT_EQ(engine::MeasureTextWidth("ABCD", 40.0f), 40.0f);
  EXPECT_FLOAT_EQ(engine::FittedFontSize("ABCD", 40.0f, 20.0f), 20.0f);
  engine::InstallTextMeasurer(nullptr);
  EXPECT_FLOAT_EQ(engine::MeasureTextWidth("ABCD", 40.0f), estimated);
}

TEST(TextMeasureTest, ALongLineBreaksAtSpacesIntoBalancedLinesThatFit) {
  // Headless widths: 6 units a character at size 10.
  struct Case {
    const char* text;
    float width;
    int max_lines;
    const char* broken;
  };
  const Case cases[] = {
      {"short line", 100.0f, 2, "short line"},                        // fits: left alone
      {"one two three four", 66.0f, 2, "one two\nthree four"},          // balanced, not "one two three\nfour"
      {"one two three four five six", 60.0f, 3, "one two\nthree four\nfive six"},
      {"one two three four", 66.0f, 1, "one two three four"},           // one line allowed: drawn smaller instead
      {"unbreakable_word_here", 30.0f, 2, "unbreakable_word_here"},    // nowhere to break
      {"aaaa bbbb cccc dddd eeee", 30.0f, 2, "aaaa bbbb cccc\ndddd eeee"},  // too long even in two: balanced still
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::BreakToFit(c.text, 10.0f, c.width, c.max_lines), c.broken) << c.text;
  }
}

}  // namespace
