// The simulation's run with matches of the test's own making: worker processes, output in match order and the
// same for any number of jobs, a JSON file that appears only complete, failures that leave nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/sim_progress.h"
#include "app/sim_runner.h"
#include "game/autoplay/match_record_json.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The status starts at -1, which no test expects, so only a value that RunSim returned can satisfy
// a check.
struct Ended {
  int status = -1;
  std::string out;
  std::string err;
};

// Plays a whole run in memory: RunSim writes its cards and its errors to two streams whose text is
// handed back with the status. The stop flag is fixed before the start, so a stopped run is one
// interrupted from the outset, not at some moment in the middle.
Ended RunWith(const app::SimOptions& options, const app::MatchRunner& runner, bool stopped = false) {
  char* out_text = nullptr;
  char* err_text = nullptr;
  std::size_t out_size = 0;
  std::size_t err_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  std::FILE* err = open_memstream(&err_text, &err_size);
  app::SimStreams streams;
  streams.out = out;
  streams.err = err;
  const std::atomic<bool> stop{stopped};
  Ended run;
  run.status = app::RunSim(options, runner, streams, stop);
  // The buffer pointers and sizes are only sure to be current after a flush or close, so both
  // streams are closed before their text is read. The buffers outlive the streams and have to be
  // freed here.
  std::fclose(out);
  std::fclose(err);
  run.out.assign(out_text, out_size);
  run.err.assign(err_text, err_size);
  std::free(out_text);
  std::free(err_text);
  return run;
}

// The newline that ends the last line adds no empty entry, so the size is the number of lines
// written; empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What runs left in a temporary directory (tests' own directories may live there too).
int RunDirectoriesIn(const fs::path& dir) {
  int n = 0;
  // rfind with position 0 asks whether the name starts with the prefix, and each match adds 1 to
  // the count.
  for (const auto& entry : fs::directory_iterator(dir)) n += entry.path().filename().string().rfind("velmora-sim-", 0) == 0;
  return n;
}

// Directory order is unspecified, so callers compare the number of names, or the whole list only
// where a single name is expected.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

// TMPDIR pointed at a directory of the test's own while it lives: where a run keeps its matches' scratch.
class ScopedTmpdir {
 public:
  explicit ScopedTmpdir(const fs::path& dir) {
    // The old value is copied, since setenv may invalidate the pointer from getenv. An unset
    // variable leaves old_ empty, which the destructor tells apart from one set to an empty
    // string.
    if (const char* old = getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~ScopedTmpdir() {
    if (old_) {
      setenv("TMPDIR", old_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  // A copy would restore the variable a second time, perhaps after another value had been set.
  ScopedTmpdir(const ScopedTmpdir&) = delete;
  ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

 private:
  std::optional<std::string> old_;
};

// Something written into the match's scratch directory, as a match's stored progress is.
bool Scribble(const app::SimMatchPlan& plan) {
  // Without the check for an empty name the path would be a plain progress.db in the working
  // directory, and the write could succeed outside any scratch directory.
  return !plan.scratch_dir.empty() && static_cast<bool>(std::ofstream(fs::path(plan.scratch_dir) / "progress.db") << "x");
}

// A made-up match whose every figure follows from its seed.
MatchRecord Fake(const app::SimMatchPlan& plan) {
  // Seed 12, for example, gives winner 0 (Aster), margin "3 Runs" and 3 + 12 % 5 = 5 balls with
  // runs 5, 6, 0, 1 and 2. With nothing random in it, two runs over the same seeds can be compared
  // byte for byte.
  MatchRecord r;
  r.winner = static_cast<int>(plan.seed % 2);
  r.winner_name = r.winner == 0 ? "Aster" : "Borealis";
  r.margin = std::to_string(plan.seed % 9) + " Runs";
  InningsRecord in;
  in.batting = 0;
  in.bowling = 1;
  in.batting_name = "Aster";
  in.bowling_name = "Borealis";
  for (int k = 0; k < 11; ++k) {
    in.batting_rows.push_back({"Bat " + std::to_string(k), k < 2 ? static_cast<int>(plan.seed % 40) : 0, k < 2 ? 9 : 0,
                               0, 0, k < 2 ? "NOT OUT" : "", ""});
    in.bowling_rows.push_back({"Bowl " + std::to_string(k), k == 0 ? 6 : 0, k == 0 ? 7 : 0, 0});
  }
  for (int k = 0; k < 3 + static_cast<int>(plan.seed % 5); ++k) {
    BallRecord b;
    b.bowler = 0;
    b.striker = k % 2;
    b.runs = static_cast<int>((plan.seed + static_cast<std::uint64_t>(k)) % 7);
    b.legal = true;
    b.speed = 120 + k;
    in.balls.push_back(b);
  }
  // A fixed figure, not the sum of the balls' runs; legal_balls on the next line does follow the
  // ball count.
  in.total = 17;
  in.legal_balls = static_cast<int>(in.balls.size());
  r.innings = {in, in};
  return r;
}

// Later matches often finish first.
void Dawdle(const app::SimMatchPlan& plan) { usleep(static_cast<useconds_t>((plan.index * 37 % 5) * 15000)); }

// The default first seed of 10 is what the tests count from: the match at index i has seed 10 + i
// and is reported as match i + 1.
app::SimOptions Options(int matches, int jobs, std::uint64_t seed = 10) {
  app::SimOptions o;
  o.matches = matches;
  o.jobs = jobs;
  o.seed = seed;
  o.overs = 5;
  return o;
}

TEST(SimRunner, TheSameBytesWhateverTheJobs) {
  TempDir dir;
  const app::MatchRunner runner = [](const app::SimMatchPlan& plan, std::string&) -> std::optional<MatchRecord> {
    // Index 0 does not wait, 1 waits 30 ms, 2 waits 60 ms and 3 waits 15 ms, so with several jobs
    // the finishing order differs from the match order.
    Dawdle(plan);
    return Fake(plan);
  };
  std::string first_out;
  std::string first_json;
  // One job has to come first: its output becomes the reference that the runs with 3 and 8 jobs
  // are compared with.
  for (int jobs : {1, 3, 8}) {
    SCOPED_TRACE(testing::Message() << jobs << " jobs");
    app::SimOptions o = Options(12, jobs);
    o.json = (dir.path() / ("jobs" + std::to_string(jobs) + ".jsonl")).string();
    o.summary = true;
    const Ended run = RunWith(o, runner);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string json = ReadFile(o.json);
    if (jobs == 1) {
      first_out = run.out;
      first_json = json;
    }
    EXPECT_EQ(run.out, first_out);
    EXPECT_EQ(json, first_json);
  }

  // Match i played seed 10 + i, and the lines and cards come in match order.
  const std::vector<std::string> lines = Lines(first_json);
  ASSERT_EQ(lines.size(), 12u);
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    MatchRecord record;
    std::string error;
    ASSERT_TRUE(FromJsonLine(lines[i], record, error)) << error;
    EXPECT_EQ(record.seed, 10 + i);
    EXPECT_EQ(record.overs, 5);
    EXPECT_EQ(record.innings[0].balls.size(), 3 + (10 + i) % 5);
    // The card counts matches from 1 while the seed is 10 + i, so the first line looked for has
    // match 1 of 12 and seed 10.
    const std::size_t next = first_out.find("=== match " + std::to_string(i + 1) + " of 12: seed " +
                                            std::to_string(10 + i) + ",");
    ASSERT_NE(next, std::string::npos) << "match " << i + 1;
    EXPECT_GE(next, at) << "match " << i + 1 << " printed out of order";
    at = next;
  }
  EXPECT_NE(first_out.find("summary of 12 matches"), std::string::npos);
  // After the loop, at holds the position of the last card.
  EXPECT_GT(first_out.find("summary of 12 matches"), at) << "the summary comes after the cards";
  EXPECT_EQ(FilesIn(dir.path()).size(), 3u) << "no temporary file is left";
}

// Each match is played in a process of its own, forked from the one that started the run, with a fresh scratch
// directory: what one match leaves behind never reaches another, whatever the jobs.
TEST(SimRunner, EveryMatchStartsFromTheSameState) {
  // Static, so the runner can count in it without a capture. A forked match raises its own copy
  // from 0 to 1 and the test's copy stays 0; matches sharing a process would report 2 or more.
  static int matches_in_this_process = 0;
  const app::MatchRunner runner = [](const app::SimMatchPlan& plan, std::string& why) -> std::optional<MatchRecord> {
    std::error_code ec;
    // With an error code given, is_empty returns false for a directory that cannot be read, so a
    // missing one is refused as well as a used one.
    if (!fs::is_empty(plan.scratch_dir, ec) || !Scribble(plan)) {
      why = "the scratch directory was not a fresh one";
      return std::nullopt;
    }
    MatchRecord r = Fake(plan);
    // The count travels out of the match's process in the record, as the margin, since the parent
    // cannot see the child's variable.
    r.margin = std::to_string(++matches_in_this_process);
    return r;
  };
  TempDir dir;
  TempDir tmp;
  // Declared after tmp and so destroyed before it: TMPDIR is put back while the directory it names
  // still exists.
  const ScopedTmpdir use_tmp(tmp.path());
  for (int jobs : {1, 4}) {
    app::SimOptions o = Options(6, jobs);
    o.json = (dir.path() / "m.jsonl").string();
    const Ended run = RunWith(o, runner);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& line : Lines(ReadFile(o.json))) {
      EXPECT_NE(line.find("\"margin\":\"1\""), std::string::npos) << line;
    }
  }
  EXPECT_EQ(matches_in_this_process, 0);
  EXPECT_EQ(RunDirectoriesIn(tmp.path()), 0) << "every scratch directory is gone";
}

// Each way of failing is tried on a new and on an existing JSON file, with one job and with three,
// so cleaning up is checked both when matches run singly and when others are under way.
TEST(SimRunner, AFailedMatchFailsTheRunAndLeavesNoFile) {
  const struct {
    const char* how;
    std::function<void(std::string&)> fail;
    const char* says;
  } cases[] = {
      {"gives up", [](std::string& why) { why = "the ball never came back"; }, "the ball never came back"},
      {"crashes", [](std::string&) { std::abort(); }, "signal 6"},
      {"exits", [](std::string&) { _exit(3); }, "status 3"},
      {"throws", [](std::string&) { throw std::runtime_error("no ground"); }, "unexpected error: no ground"},
  };
  TempDir tmp;
  const ScopedTmpdir use_tmp(tmp.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TempDir dir;
    const fs::path earlier = dir.path() / "earlier.jsonl";
    std::ofstream(earlier) << "a complete file from an earlier run\n";
    // A lambda cannot capture a member directly, so the function is copied into a local first and
    // the runner holds its own copy.
    const auto fail = c.fail;
    const app::MatchRunner runner = [fail](const app::SimMatchPlan& plan,
                                           std::string& why) -> std::optional<MatchRecord> {
      if (!Scribble(plan)) {
        why = "no scratch directory";
        return std::nullopt;
      }
      // Index 2 is the third match, with seed 10 + 2 = 12, which is why the error is expected to
      // name match 3 (seed 12).
      if (plan.index == 2) {
        fail(why);
        // Reached only by the case that sets why and returns; the others abort, exit or throw
        // inside fail.
        return std::nullopt;
      }
      usleep(100000);  // the matches beside it are still playing when it fails
      return Fake(plan);
    };
    for (const fs::path& file : {dir.path() / "new.jsonl", earlier}) {
      for (int jobs : {1, 3}) {
        app::SimOptions o = Options(5, jobs);
        o.json = file.string();
        const Ended run = RunWith(o, runner);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("velmora sim: match 3 (seed 12): "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("=== match 3"), std::string::npos) << "nothing from the failed match on";
      }
    }
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"earlier.jsonl"}) << "no new or partial file";
    EXPECT_EQ(ReadFile(earlier), "a complete file from an earlier run\n") << "an earlier file is left as it was";
    EXPECT_EQ(RunDirectoriesIn(tmp.path()), 0) << "the scratch of the killed and failed matches is removed";
  }
}

TEST(SimRunner, AJsonFileThatCannotBeWrittenStopsTheRunBeforeAnyMatch) {
  TempDir dir;
  const app::MatchRunner runner = [](const app::SimMatchPlan& plan, std::string&) -> std::optional<MatchRecord> {
    return Fake(plan);
  };
  // Two paths that cannot be opened as a file: one in a directory that does not exist, and one
  // that is itself a directory.
  for (const fs::path& file : {dir.path() / "no such directory" / "m.jsonl", dir.path()}) {
    app::SimOptions o = Options(2, 1);
    o.json = file.string();
    const Ended run = RunWith(o, runner);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write the JSON file '" + file.string() + "'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "no match was played";
  }
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

TEST(SimRunner, AStoppedRunLeavesNoFile) {
  TempDir dir;
  app::SimOptions o = Options(3, 2);
  o.json = (dir.path() / "m.jsonl").string();
  // The final argument sets the stop flag before RunSim is called, so the run is interrupted
  // although its matches would all succeed.
  const Ended run = RunWith(
      o, [](const app::SimMatchPlan& plan, std::string&) -> std::optional<MatchRecord> { return Fake(plan); }, true);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("interrupted"), std::string::npos) << run.err;
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

// Off a terminal the progress is a line every so many matches on the error stream; the cards' stream carries
// the cards alone.
TEST(SimRunner, ProgressGoesToTheErrorStream) {
  const app::MatchRunner runner = [](const app::SimMatchPlan& plan, std::string&) -> std::optional<MatchRecord> {
    return Fake(plan);
  };
  // Exactly kEvery matches, so a single progress line is due, and it shows the full count on both
  // sides of the slash.
  const Ended run = RunWith(Options(app::SimProgress::kEvery, 8), runner);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  const std::string done = std::to_string(app::SimProgress::kEvery);
  EXPECT_EQ(run.err.rfind("velmora sim: " + done + "/" + done + " matches, ", 0), 0u) << run.err;
  EXPECT_EQ(run.out.find("velmora sim:"), std::string::npos);
}

}  // namespace
