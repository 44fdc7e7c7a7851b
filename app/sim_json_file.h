#pragma once
// The simulation's JSON file, which appears only complete: the lines go to a temporary file beside it, and
// only Commit puts it in place, in one rename. Until then (and if the run fails) a reader finds the old file
// or none, never a partial one; an abandoned temporary file is removed.
#include <cstdio>
#include <string>

namespace app {

class SimJsonFile {
 public:
  SimJsonFile() = default;
  // Abandons what was not committed.
  ~SimJsonFile();
  SimJsonFile(const SimJsonFile&) = delete;
  SimJsonFile& operator=(const SimJsonFile&) = delete;

  // Creates the temporary file; false with a message naming `path` when it cannot be written there.
  bool Open(const std::string& path, std::string& error);
  // One line, its end added.
  bool WriteLine(const std::string& line, std::string& error);
  // Flushes the lines to storage and renames the file into place.
  bool Commit(std::string& error);
  // Removes the temporary file.
  void Abandon();

  const std::string& temporary_path() const { return temporary_; }

 private:
  std::string Problem(const std::string& what) const;

  std::string path_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
};

}  // namespace app
