#include "app/sim_workers.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <vector>

namespace app {

namespace {

struct Worker {
  pid_t pid = -1;
  int fd = -1;  // the read end of its pipe
  int index = 0;
  std::string answer;
};

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = write(fd, data.data() + sent, data.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

int Reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The worker's whole life: it never returns into the caller's code, and it leaves without running the
// parent's exit handlers or flushing the parent's buffered output a second time.
[[noreturn]] void RunWorker(int index, int fd, const PlayInWorker& play, const std::vector<Worker>& siblings) {
  for (const Worker& w : siblings) close(w.fd);
  // Ctrl-C ends the worker at once; the parent cleans up after it.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  std::string answer;
  bool played = false;
  try {
    played = play(index, answer);
  } catch (const std::exception& e) {
    answer = std::string("unexpected error: ") + e.what();
  } catch (...) {
    answer = "unexpected error";
  }
  const bool sent = WriteAll(fd, answer);
  close(fd);
  _exit(played && sent ? 0 : 1);
}

bool Succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

std::string WhyItEnded(int status, const std::string& answer) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "its process was ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 1) {
    return answer.empty() ? "its process gave up without saying why" : answer;
  }
  return "its process ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status);
}

void KillAll(std::vector<Worker>& running) {
  for (const Worker& w : running) kill(w.pid, SIGKILL);
  for (const Worker& w : running) {
    close(w.fd);
    Reap(w.pid);
  }
  running.clear();
}

}  // namespace

bool RunInWorkers(int count, int jobs, const PlayInWorker& play, const TakeAnswer& take,
                  const std::atomic<bool>& stop, WorkerFailure& failure) {
  std::vector<Worker> running;
  std::map<int, std::string> waiting;  // answers that came back before an earlier match's
  int next_start = 0;
  int next_take = 0;
  // A slow match holds back the output of the ones after it; this many may wait for it, then no more start.
  const int window = std::max(4 * jobs, 8);
  const auto fail = [&](int index, std::string reason) {
    KillAll(running);
    failure = {index, std::move(reason)};
    return false;
  };

  while (next_take < count) {
    if (stop.load()) return fail(-1, "interrupted");
    while (static_cast<int>(running.size()) < jobs && next_start < count && next_start < next_take + window) {
      int fds[2];
      if (pipe(fds) != 0) return fail(next_start, SystemError("cannot make a pipe"));
      std::fflush(nullptr);  // nothing buffered is written twice
      const pid_t pid = fork();
      if (pid < 0) {
        const std::string reason = SystemError("cannot start a process");
        close(fds[0]);
        close(fds[1]);
        return fail(next_start, reason);
      }
      if (pid == 0) {
        close(fds[0]);
        RunWorker(next_start, fds[1], play, running);
      }
      close(fds[1]);
      running.push_back({pid, fds[0], next_start, {}});
      ++next_start;
    }

    if (running.empty()) continue;  // every started match has been taken: start the next ones
    std::vector<pollfd> polls;
    for (const Worker& w : running) polls.push_back({w.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), 200) < 0) {
      if (errno == EINTR) continue;
      return fail(-1, SystemError("cannot wait for the match processes"));
    }
    // From the back, so that removing a finished worker keeps the earlier entries in step with `polls`.
    for (std::size_t k = polls.size(); k-- > 0;) {
      if ((polls[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      Worker& w = running[k];
      char buffer[1 << 16];
      const ssize_t got = read(w.fd, buffer, sizeof buffer);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got < 0) return fail(w.index, SystemError("cannot read its answer"));
      if (got > 0) {
        w.answer.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      close(w.fd);
      const int status = Reap(w.pid);
      Worker finished = std::move(w);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
      if (stop.load()) return fail(-1, "interrupted");
      if (!Succeeded(status)) return fail(finished.index, WhyItEnded(status, finished.answer));
      waiting.emplace(finished.index, std::move(finished.answer));
    }

    for (auto it = waiting.find(next_take); it != waiting.end(); it = waiting.find(next_take)) {
      std::string reason;
      if (!take(next_take, it->second, reason)) return fail(next_take, reason);
      waiting.erase(it);
      ++next_take;
    }
  }
  return true;
}

}  // namespace app
