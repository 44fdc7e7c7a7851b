#pragma once
// A directory of the run's own under the system's temporary folder, removed with everything in it when the
// run is done: where `velmora sim` and `velmora probe-batting` keep the stores of the matches they play, so
// the player's stored progress is never touched.
#include <errno.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace app {

class ScratchDirectory {
 public:
  ScratchDirectory() = default;
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }

  // `prefix` names what it is for ("velmora-sim"); false with the reason in `error` when it cannot be made.
  bool Make(const std::string& prefix, std::string& error) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
      error = "cannot make a scratch directory in '" + pattern + "': " + std::strerror(errno);
      return false;
    }
    path_ = pattern;
    return true;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
