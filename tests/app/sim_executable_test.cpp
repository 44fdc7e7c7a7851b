// `velmora sim` run as a script runs it: its command line, the data check, and a JSON file that is either
// complete or absent.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/autoplay/match_record_json.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"
#include "velmora_process.h"

namespace {

namespace fs = std::filesystem;

// A run that breaks down or is stopped ends with 1, a command line that cannot be used with 2, so
// a script can tell them apart.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

class SimExecutable : public ::testing::Test {
 protected:
  std::vector<std::string> Env() const {
    return {"VELMORA_ASSETS", "VELMORA_DATA_DIR=" + data_dir_.path().string(), "TMPDIR=" + tmp_dir_.path().string()};
  }
  // A player's progress is never the simulation's business, and the matches' own is gone afterwards.
  void ExpectNoProgressTouched() const {
    EXPECT_TRUE(fs::is_empty(data_dir_.path()));
    EXPECT_TRUE(fs::is_empty(tmp_dir_.path()));
  }

  // The process is pointed at the first two directories, which must be empty again at the end. The
  // tests' own files, such as the JSON output and the copied assets, go into scratch_ so that they
  // do not upset that check.
  TempDir data_dir_;
  TempDir tmp_dir_;
  TempDir scratch_;
};

TEST_F(SimExecutable, BadCommandLineIsOneLineNamingTheOption) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"sim", "--matches", "0"}, "velmora sim: --matches takes a count of matches of at least 1, not '0'\n"},
      {{"sim", "--mode", "3"}, "velmora sim: --mode 3 is training"},
      {{"sim", "--overs", "60"}, "velmora sim: --overs takes 1 to 50 overs, not '60'\n"},
      {{"sim", "--jobs", "0"}, "velmora sim: --jobs"},
      {{"sim", "--headless"}, "velmora sim: unknown option '--headless' (see velmora sim --help)\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = RunVelmora(c.args, Env());
    EXPECT_EQ(r.exit_code, kExitUsage) << c.says;
    // rfind from position 0 can match just at the start, so this asks whether the message begins
    // with the text.
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
    // The first line break must also be the last character. Empty output would pass this line, as
    // npos equals size() - 1 for size 0, but the check above has already failed it.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(r.out, "");
  }
  const ProcessResult help = RunVelmora({"sim", "--help"}, Env());
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("usage: velmora sim", 0), 0u) << help.out;
  ExpectNoProgressTouched();
}

TEST_F(SimExecutable, BrokenDataStopsItNamingTheFile) {
  const fs::path assets = scratch_.path() / "assets";
  // The fault goes into a copy, so the source assets stay as they are for other tests.
  fs::copy(VELMORA_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  const fs::path teams = assets / "data" / "teams.json";
  std::string text = ReadFile(teams);
  const std::size_t at = text.find("\"strength\": 88");
  ASSERT_NE(at, std::string::npos) << "pick another fault";
  // 14 is the length of the text searched for, quotes, colon, space and digits included; change
  // both together. The number becomes a string, which leaves valid JSON with a value of the wrong
  // type.
  text.replace(at, 14, "\"strength\": \"high\"");
  // The unnamed stream is closed at the end of this statement, so the whole file is written before
  // the process reads it.
  std::ofstream(teams, std::ios::binary | std::ios::trunc) << text;
  const fs::path json = scratch_.path() / "m.jsonl";
  const ProcessResult r = RunVelmora({"sim", "--assets", assets.string(), "--json", json.string()}, Env());
  EXPECT_EQ(r.exit_code, kExitFailed);
  EXPECT_NE(r.err.find(teams.string()), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(json));
  ExpectNoProgressTouched();
}

// The shortest match the game plays, in its own match scene: the file holds its one complete line, or the run
// failed and there is no file at all.
TEST_F(SimExecutable, AMatchEndsWithACompleteFileOrNone) {
  const fs::path json = scratch_.path() / "m.jsonl";
  const ProcessResult r = RunVelmora({"sim", "--overs", "1", "--seed", "3", "--json", json.string()}, Env());
  // Either outcome is accepted; what is tested is that the exit code and the file agree.
  if (r.exit_code == 0) {
    MatchRecord record;
    std::string error;
    const std::string text = ReadFile(json);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
    // The line break at the end is cut off before parsing. The assertion on empty text above keeps
    // size() - 1 from wrapping round.
    EXPECT_TRUE(FromJsonLine(text.substr(0, text.size() - 1), record, error)) << error;
    EXPECT_EQ(record.seed, 3u);
    EXPECT_NE(r.out.find("=== match 1 of 1: seed 3, quick play, 1 over ==="), std::string::npos) << r.out;
  } else {
    EXPECT_EQ(r.exit_code, kExitFailed);
    EXPECT_EQ(r.err.rfind("velmora sim: match 1 (seed 3): ", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(json));
  }
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(scratch_.path())) left.push_back(entry.path());
  // The finished JSON file may be the one entry here.
  EXPECT_LE(left.size(), 1u) << "no temporary file is left";
  ExpectNoProgressTouched();
}

// A script that stops the run gets no file, and the matches playing are ended with it.
TEST_F(SimExecutable, AStoppedRunLeavesNoFile) {
  const fs::path json = scratch_.path() / "m.jsonl";
  VelmoraProcess sim({"sim", "--matches", "4", "--jobs", "2", "--json", json.string()}, Env());
  ASSERT_TRUE(sim.started());
  // The signal has to arrive while matches are still playing. Four matches on two jobs are
  // expected to outlast this half second; a run that had already finished would not report the
  // interruption.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  sim.Signal(SIGTERM);
  const ProcessResult r = sim.Wait(std::chrono::seconds(30));
  EXPECT_EQ(r.exit_code, kExitFailed) << r.err;
  EXPECT_NE(r.err.find("velmora sim: interrupted"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(json));
  // Stricter than the check on the JSON path alone, because a partly written file under another
  // name would also show up here.
  EXPECT_TRUE(fs::is_empty(scratch_.path())) << "no temporary file is left";
  ExpectNoProgressTouched();
}

}  // namespace
