#pragma once
// Plays the matches of a run in worker processes: every match in a process of its own, forked from the one
// that loaded the game data, up to `jobs` at once, started in match order. So each match begins from the same
// state whatever was played before it or beside it, a crash ends only its own match, and what comes back is
// handed on strictly in match order, which makes the output the same for any number of jobs.
//
// A worker sends its whole answer through a pipe and exits 0; an answer that ends any other way (exit 1
// with a message in place of the answer, a signal, another status) is the run's failure: the workers still
// running are killed and reaped, and nothing after that match is handed on.
#include <atomic>
#include <functional>
#include <string>

namespace app {

struct WorkerFailure {
  int index = -1;  // the match that failed; -1 when the run was stopped ("interrupted") or could not wait
  std::string reason;
};

// In the worker: plays match `index` and puts what it sends into `answer`; false when it could not, with the
// reason in `answer`.
using PlayInWorker = std::function<bool(int index, std::string& answer)>;
// In the parent, once per match in match order; false stops the run (the reason in `reason`).
using TakeAnswer = std::function<bool(int index, const std::string& answer, std::string& reason)>;

// Plays matches 0 .. count-1. Returns true when every answer was taken. `stop` becoming true (a signal) ends
// the run as a failure of index -1.
bool RunInWorkers(int count, int jobs, const PlayInWorker& play, const TakeAnswer& take,
                  const std::atomic<bool>& stop, WorkerFailure& failure);

}  // namespace app
