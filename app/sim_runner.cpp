/*
 * Plays the matches of a run in worker processes and gathers their answers in the parent. `play`
 * runs in a worker and packs the record and the cards into one string; `take` runs in the parent,
 * in match order, and splits that string between standard output, the JSON file and the summary.
 * The JSON file is put in place last, after standard output has been flushed without error.
 */
#include "app/sim_runner.h"

#include <filesystem>

#include "app/card_printer.h"
#include "app/scratch_directory.h"
#include "app/sim_json_file.h"
#include "app/sim_progress.h"
#include "app/sim_summary.h"
#include "app/sim_workers.h"
#include "game/autoplay/match_record_json.h"

namespace app {

namespace {

// A worker's answer: the match's JSON line, a line end, then its printed cards. The JSON line never holds a
// line end of its own.
std::string Answer(const MatchRecord& record, int index, int count) {
  return ToJsonLine(record) + "\n" + PrintMatch(record, index, count);
}

// Matches count from 0 inside and from 1 in messages: index 4 of a run with seed 10 is "match 5
// (seed 14)".
std::string MatchName(int index, std::uint64_t seed) {
  return "match " + std::to_string(index + 1) + " (seed " + std::to_string(seed) + ")";
}

}  // namespace

int RunSim(const SimOptions& options, const MatchRunner& runner, const SimStreams& streams,
           const std::atomic<bool>& stop) {
  const auto fail = [&streams](const std::string& why) {
    std::fprintf(streams.err, "velmora sim: %s\n", why.c_str());
    return 1;
  };
  SimJsonFile json;
  std::string error;
  // Opened before any match is played, so a path that can't be written fails at once and not after
  // a long run.
  if (!options.json.empty() && !json.Open(options.json, error)) return fail(error);
  ScratchDirectory scratch;
  if (!scratch.Make("velmora-sim", error)) return fail(error);

  const int count = options.matches;
  // Used by the worker and by the failure report, so the seed named in a message is the one that
  // was played. ParseSimOptions has already made sure the sum doesn't wrap.
  const auto plan_of = [&options, &scratch](int index) {
    return SimMatchPlan{index, options.mode, options.overs, options.seed + static_cast<std::uint64_t>(index),
                        (scratch.path() / ("match-" + std::to_string(index + 1))).string()};
  };

  // Runs after a fork: whatever it changes in memory is lost to the parent, and only `answer` and
  // the success flag get back.
  const PlayInWorker play = [&](int index, std::string& answer) {
    const SimMatchPlan plan = plan_of(index);
    std::error_code ec;
    if (!std::filesystem::create_directory(plan.scratch_dir, ec)) {
      answer = "cannot make its scratch directory '" + plan.scratch_dir + "': " + ec.message();
      return false;
    }
    std::string why;
    std::optional<MatchRecord> record = runner(plan, why);
    if (!record) {
      answer = why.empty() ? std::string("the match could not be played") : why;
      return false;
    }
    record->mode = plan.mode;
    record->overs = plan.overs;
    record->seed = plan.seed;
    answer = Answer(*record, index, count);
    return true;
  };

  SimSummary summary;
  SimProgress progress(streams.err, streams.err_is_terminal && !streams.out_is_terminal, count);
  const TakeAnswer take = [&](int index, const std::string& answer, std::string& reason) {
    const std::size_t end = answer.find('\n');
    MatchRecord record;
    std::string why;
    // The summary lives in the parent, which never saw the worker's record, so the record is
    // rebuilt from its JSON line.
    if (end == std::string::npos || !FromJsonLine(answer.substr(0, end), record, why)) {
      reason = "its record came back unreadable: " + (why.empty() ? std::string("no JSON line") : why);
      return false;
    }
    const std::string text = answer.substr(end + 1);
    if (std::fwrite(text.data(), 1, text.size(), streams.out) != text.size()) {
      reason = "cannot write to standard output";
      return false;
    }
    if (!options.json.empty() && !json.WriteLine(answer.substr(0, end), reason)) return false;
    summary.Add(record);
    // Answers arrive in index order, so index + 1 is the number of matches done.
    progress.Done(index + 1);
    return true;
  };

  WorkerFailure failure;
  const bool played = RunInWorkers(count, options.jobs, play, take, stop, failure);
  // Comes before any failure message, so that the message doesn't land on the live progress line.
  progress.Finish();
  if (!played) {
    json.Abandon();
    // A negative index marks a failure that belongs to no single match, such as an interruption.
    if (failure.index < 0) return fail(failure.reason);
    return fail(MatchName(failure.index, plan_of(failure.index).seed) + ": " + failure.reason);
  }
  if (options.summary) std::fputs(summary.Text().c_str(), streams.out);
  // Buffered output may fail only when flushed, and ferror also catches an earlier failed write,
  // such as the summary's. Checking before Commit keeps a run with lost cards from leaving a JSON
  // file.
  if (std::fflush(streams.out) != 0 || std::ferror(streams.out)) {
    json.Abandon();
    return fail("cannot write to standard output");
  }
  if (!options.json.empty() && !json.Commit(error)) return fail(error);
  return 0;
}

}  // namespace app
