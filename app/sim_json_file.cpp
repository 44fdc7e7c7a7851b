/*
 * Expects Open, then WriteLine for each line, then Commit. file_ is set only while the temporary
 * file is open, and temporary_ keeps its name for as long as it may have to be deleted. Abandon
 * clears both and does nothing when both are clear, so Open, a failed Commit and the destructor
 * can all use it.
 */
#include "app/sim_json_file.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace app {

SimJsonFile::~SimJsonFile() { Abandon(); }

std::string SimJsonFile::Problem(const std::string& what) const {
  return "cannot write the JSON file '" + path_ + "': " + what;
}

bool SimJsonFile::Open(const std::string& path, std::string& error) {
  Abandon();
  path_ = path;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = Problem("it is a directory");
    return false;
  }
  // Beside the file, so the rename stays on one file system and is atomic.
  std::string name = path + ".partial-XXXXXX";
  // mkstemp replaces the XXXXXX inside name, which is the real path from here on.
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = Problem(std::strerror(errno));
    return false;
  }
  // mkstemp makes it private; the finished file gets the permissions any new file of the user's gets.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so the old one is put back at once. A mask of 022
  // then gives the file 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "w");
  if (!file_) {
    error = Problem(std::strerror(errno));
    close(fd);
    unlink(name.c_str());
    return false;
  }
  temporary_ = name;
  return true;
}

bool SimJsonFile::WriteLine(const std::string& line, std::string& error) {
  if (!file_) {
    error = Problem("it is not open");
    return false;
  }
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF) {
    error = Problem(std::strerror(errno));
    return false;
  }
  return true;
}

bool SimJsonFile::Commit(std::string& error) {
  if (!file_) {
    error = Problem("it is not open");
    return false;
  }
  const bool flushed = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  // Saved now, as fclose may change errno.
  const int flush_errno = errno;
  const bool closed = std::fclose(file_) == 0;
  // fclose ends the stream even when it fails, so Abandon must not close it again.
  file_ = nullptr;
  if (!flushed || !closed) {
    error = Problem(std::strerror(flushed ? errno : flush_errno));
    Abandon();
    return false;
  }
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = Problem(std::strerror(errno));
    Abandon();
    return false;
  }
  temporary_.clear();
  return true;
}

void SimJsonFile::Abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace app
