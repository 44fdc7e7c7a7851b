#pragma once
// Runs the built velmora executable as a child process, the way a player or a script starts it: its own
// environment, no standard input, both output streams captured.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

struct ProcessResult {
  int exit_code = -1;  // -1 when a signal ended the process
  int end_signal = 0;  // the signal that ended it, 0 after a normal exit
  std::string out;
  std::string err;
};

class VelmoraProcess {
 public:
  // env changes the inherited environment: "NAME=value" sets a variable, a bare "NAME" removes it.
  VelmoraProcess(const std::vector<std::string>& args, const std::vector<std::string>& env);
  // A child still running is killed, so a failing test leaves nothing behind.
  ~VelmoraProcess();
  VelmoraProcess(const VelmoraProcess&) = delete;
  VelmoraProcess& operator=(const VelmoraProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // Reads standard output until it holds text; false if the process ended or the time ran out first.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout);
  void Signal(int signal);
  // Reads both streams to their end and reaps the process; one still running after timeout is killed.
  ProcessResult Wait(std::chrono::milliseconds timeout = std::chrono::minutes(2));

 private:
  // Reads whatever arrives within timeout_ms; false once both streams are closed.
  bool Pump(int timeout_ms);

  pid_t pid_ = -1;
  int out_fd_ = -1;
  int err_fd_ = -1;
  ProcessResult result_;
};

// Starts velmora, waits for it to end and returns what it said and how it ended.
ProcessResult RunVelmora(const std::vector<std::string>& args, const std::vector<std::string>& env);
