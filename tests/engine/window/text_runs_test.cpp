// Cutting a line into runs of one script each: the characters of no script (spaces, digits, punctuation, the
// dandas) stay with the run around them where its font has them, and go to the Latin font where it does not.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/render/gl/text_runs.h"
#include "engine/render/gl/text_shaper.h"

namespace {

using engine::TextRun;
using engine::TextScript;

struct RunCase {
  const char* what;
  const char* text;
  std::vector<TextRun> runs;
};

class TextRunsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(TextRunsTest, SplitsAtScriptChanges) {
  // Every font here has every character but the dollar sign, which only the Latin font has.
  const engine::ScriptCovers covers = [](TextScript script, std::uint32_t c) {
    return script == TextScript::Latin || c != '$';
  };
  const std::vector<std::uint32_t> text = engine::DecodeUtf8(GetParam().text);
  EXPECT_EQ(engine::SplitByScript(text, covers), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TextRunsTest,
    ::testing::Values(
        RunCase{"plain Latin", "Four runs!", {{TextScript::Latin, 0, 10}}},
        RunCase{"a word and its punctuation", "क्रिकेट!", {{TextScript::Devanagari, 0, 8}}},
        RunCase{"a space after Latin stays Latin", "Six! छक्का",
                {{TextScript::Latin, 0, 5}, {TextScript::Devanagari, 5, 10}}},
        RunCase{"leading digits join the first script", "4 রান।", {{TextScript::Bengali, 0, 6}}},
        RunCase{"what the script's font lacks goes Latin", "ரன் $4",
                {{TextScript::Tamil, 0, 4}, {TextScript::Latin, 4, 5}, {TextScript::Tamil, 5, 6}}},
        RunCase{"two scripts side by side", "తెలుగు தமிழ்",
                {{TextScript::Telugu, 0, 7}, {TextScript::Tamil, 7, 12}}},
        RunCase{"nothing", "", {}}),
    [](const ::testing::TestParamInfo<RunCase>& info) {
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
