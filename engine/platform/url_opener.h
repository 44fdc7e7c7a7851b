#pragma once
// Opens a web or store address outside the game. Every opener checks the address first and refuses, with a
// log line, anything the check rejects.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was handed on to be opened.
  bool Open(std::string_view url);

 protected:
  // Receives only checked addresses.
  virtual bool Launch(const std::string& url) = 0;
};

// Keeps what it was asked to open and opens nothing: for tests and headless runs.
class RecordingUrlOpener : public UrlOpener {
 public:
  const std::vector<std::string>& opened() const { return opened_; }
  void Clear() { opened_.clear(); }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::vector<std::string> opened_;
};

// Hands the address to the desktop's opener program as a single argument of a new process, never through a
// shell. The program runs on; a helper thread collects its exit so no zombie is left behind.
class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  // The argument vector of the process that opens url.
  std::vector<std::string> Command(const std::string& url) const { return {program_, url}; }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace engine
