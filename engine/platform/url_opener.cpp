/*
 * Open checks the address and then passes a copy to the subclass's Launch, which does no checking
 * of its own. The system opener returns as soon as its process has started, so true does not mean
 * that a page appeared.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/url_check.h"

extern char** environ;

namespace engine {

bool UrlOpener::Open(std::string_view url) {
  if (const auto problem = UrlProblem(url)) {
    // The address itself may be what is wrong with it; keep the line readable and short.
    std::string shown(url.substr(0, 200));
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    }
    Log::Warning("refused to open '" + shown + "': " + *problem);
    return false;
  }
  return Launch(std::string(url));
}

bool RecordingUrlOpener::Launch(const std::string& url) {
  Log::Info("open address: " + url);
  opened_.push_back(url);
  return true;
}

bool SystemUrlOpener::Launch(const std::string& url) {
  std::vector<std::string> command = Command(url);
  std::vector<char*> argv;
  // argv points into command's strings, so command must stay alive and unchanged until the spawn
  // call returns.
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns its error number instead of setting errno.
  if (error != 0) {
    Log::Warning("could not start '" + program_ + "' to open '" + url + "': " + std::strerror(error));
    return false;
  }
  // pid is captured by value because the detached thread outlives this call; a wait interrupted by
  // a signal is tried again.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
