/*
 * Starts the executable with posix_spawn, its output streams tied to two pipes, and collects what
 * it writes until it ends or time runs out. The constructor spawns the child, Pump moves waiting
 * bytes into result_, and WaitForOutput and Wait both loop over Pump against a deadline. Because
 * they share result_, text read by WaitForOutput is still in what Wait returns. A pid_ of -1 means
 * there is no child to signal or reap, and a descriptor of -1 means that stream is closed.
 */
#include "velmora_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

extern char** environ;

namespace {

// Without '=' find gives npos and the whole entry comes back, so "HOME=/x" and a bare "HOME" both
// give "HOME".
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The old entry goes before a new one is added, so a changed name is not left in the list twice.
// Changes apply in order, so a later one for the same name wins.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& change : changes) {
    const std::string name = NameOf(change);
    std::erase_if(env, [&](const std::string& entry) { return NameOf(entry) == name; });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  return env;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn
// call returns. The closing null ends the list, as posix_spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Clamped at 0 because poll takes a negative timeout as "wait for ever". Less than a whole
// millisecond rounds down to 0, which the callers read as time run out.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

VelmoraProcess::VelmoraProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int out_pipe[2];
  int err_pipe[2];
  // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 do not
  // carry the flag and stay open as its output streams.
  if (pipe2(out_pipe, O_CLOEXEC) != 0) return;
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    close(out_pipe[0]);
    close(out_pipe[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);

  std::vector<std::string> argv_strings{VELMORA_EXECUTABLE};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<std::string> env_strings = ChildEnvironment(env);
  std::vector<char*> argv_pointers = Pointers(argv_strings);
  std::vector<char*> env_pointers = Pointers(env_strings);
  pid_t pid = -1;
  if (posix_spawn(&pid, VELMORA_EXECUTABLE, &actions, nullptr, argv_pointers.data(), env_pointers.data()) == 0) {
    pid_ = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write ends, or read would not report the end of a stream after the
  // child has gone. After a failed spawn this also makes both streams end at once.
  close(out_pipe[1]);
  close(err_pipe[1]);
  out_fd_ = out_pipe[0];
  err_fd_ = err_pipe[0];
}

VelmoraProcess::~VelmoraProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseFd(out_fd_);
  CloseFd(err_fd_);
}

bool VelmoraProcess::Pump(int timeout_ms) {
  pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};  // a negative fd is skipped by poll
  if (out_fd_ < 0 && err_fd_ < 0) return false;
  // An interrupted poll leaves revents at 0, so nothing is read below and the caller simply tries
  // again with the time left.
  if (poll(fds, 2, timeout_ms) < 0 && errno != EINTR) return false;
  const struct {
    int& fd;
    std::string& text;
    short revents;
  } streams[] = {{out_fd_, result_.out, fds[0].revents}, {err_fd_, result_.err, fds[1].revents}};
  for (const auto& s : streams) {
    // Tests for more than POLLIN: a hang-up with no data also has to reach read, whose 0 closes
    // the stream.
    if (s.fd < 0 || s.revents == 0) continue;
    char buffer[4096];
    const ssize_t n = read(s.fd, buffer, sizeof buffer);
    if (n > 0) {
      s.text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      CloseFd(s.fd);
    }
  }
  return out_fd_ >= 0 || err_fd_ >= 0;
}

bool VelmoraProcess::WaitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Searches the whole text so far, so a match split across two reads is found, and text that has
  // already arrived counts even with no time left.
  while (result_.out.find(text) == std::string::npos) {
    const int left_ms = MillisecondsUntil(deadline);
    if (left_ms == 0 || out_fd_ < 0) return false;
    Pump(left_ms);
  }
  return true;
}

void VelmoraProcess::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

ProcessResult VelmoraProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool open = true;
  while (open) {
    const int left_ms = MillisecondsUntil(deadline);
    if (left_ms == 0) {
      if (pid_ > 0) kill(pid_, SIGKILL);  // shows as end_signal SIGKILL
      break;
    }
    open = Pump(left_ms);
  }
  if (pid_ > 0) {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the number may be given to another process, so the destructor and Signal must
    // not use it again.
    pid_ = -1;
    if (WIFEXITED(status)) result_.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result_.end_signal = WTERMSIG(status);
  }
  CloseFd(out_fd_);
  CloseFd(err_fd_);
  return result_;
}

ProcessResult RunVelmora(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  VelmoraProcess process(args, env);
  return process.Wait();
}
