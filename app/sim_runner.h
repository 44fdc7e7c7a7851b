#pragma once
// One `velmora sim` run: the matches played in worker processes, their cards printed and their JSON lines
// written in match order, the summary, the progress line. What plays a match is handed in, so a test can give
// it matches of its own making.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/sim_options.h"
#include "game/autoplay/match_record.h"

namespace app {

struct SimMatchPlan {
  int index = 0;  // from 0
  int mode = 0;
  int overs = 20;
  std::uint64_t seed = 1;  // the run's seed + index
  // An empty directory of the match's own for whatever it writes (its stored progress). The run removes it
  // afterwards, also when the match's process was killed or crashed.
  std::string scratch_dir;
};

// Plays one match; nothing, with the reason in `error`, when it could not. Runs in a worker process of its own.
// The record's mode, overs and seed are set from the plan afterwards.
using MatchRunner = std::function<std::optional<MatchRecord>(const SimMatchPlan& plan, std::string& error)>;

struct SimStreams {
  std::FILE* out = stdout;  // the cards, then the summary
  std::FILE* err = stderr;  // progress and failures
  // A live progress line is drawn only on a terminal that the cards are not printed on too.
  bool err_is_terminal = false;
  bool out_is_terminal = false;
};

// Exit status: 0 when every match was played and everything written, else 1 (with a line on `err` naming the
// match or the file, and no JSON file: an existing one is left as it was). The matches' scratch directories
// live in one directory of the run under the system's temporary directory (TMPDIR), removed at the end.
int RunSim(const SimOptions& options, const MatchRunner& runner, const SimStreams& streams,
           const std::atomic<bool>& stop);

}  // namespace app
