/*
 * Runs an Xvfb server as a child process for the life of the object and learns the display name
 * from it. The constructor finds the program, spawns it with the writing end of a pipe and waits
 * for the number it sends back. A failure returns before name_ is set and leaves the cause in
 * reason_. The destructor ends and reaps the child if one was started, even when it never reported
 * a number.
 */
#include "tests/support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kStartMillis = 10000;

// The first Xvfb on the search path.
std::string FindXvfb() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t at = 0;
  while (at <= dirs.size()) {
    const std::size_t end = dirs.find(':', at);
    const std::string dir = dirs.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // An empty PATH entry means the current directory: "/usr/bin::/bin" tries /usr/bin, then ".",
    // then /bin.
    const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return {};
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    reason_ = "Xvfb is not installed";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    reason_ = "no pipe for Xvfb";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // pipe() sets no close-on-exec flag, so this descriptor stays open in the child under the same
  // number.
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args{xvfb, "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy still open, read would not see end of file if Xvfb died early.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    // Keeps the destructor from signalling a process that was never started.
    pid_ = -1;
    reason_ = "Xvfb would not start";
    return;
  }
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, kStartMillis) > 0) {
    char buffer[16];
    const ssize_t n = read(fds[0], buffer, sizeof(buffer));
    if (n <= 0) break;
    // The number may come in pieces, so "9" and then "9\n" are joined to give ":99".
    number.append(buffer, static_cast<std::size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    reason_ = "Xvfb did not come up within " + std::to_string(kStartMillis / 1000) + " s";
    return;
  }
  name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // A signal can interrupt the wait, so it is retried until the child is reaped.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}
