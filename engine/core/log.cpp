/*
 * Routes log lines to the innermost live capture's list and to stderr. The level helpers funnel
 * into Write, which records first and filters afterwards, so a capture still gets lines that
 * stderr does not. The verbose flag and the current capture are shared by the whole process.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

Log::Capture*& Log::CurrentCapture() {
  static Capture* capture = nullptr;
  return capture;
}

namespace {
bool g_verbose = false;
}  // namespace

void Log::SetVerbose(bool verbose) { g_verbose = verbose; }
bool Log::verbose() { return g_verbose; }

void Log::Debug(std::string_view line) {
  // Nobody to hear it: the line is not even formatted into the capture's list.
  if (!g_verbose && !CurrentCapture()) return;
  Write(LogLevel::Debug, line);
}
void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  Capture* capture = CurrentCapture();
  // Stored without the level prefix, so Contains sees only the message text.
  if (capture) capture->lines_.emplace_back(line);
  if (capture && capture->quiet_) return;
  if (level == LogLevel::Debug && !g_verbose) return;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

// Captures nest through previous_: the newest receives the lines, so they must be destroyed in
// reverse order of creation.
Log::Capture::Capture(bool quiet) : quiet_(quiet), previous_(CurrentCapture()) { CurrentCapture() = this; }

Log::Capture::~Capture() { CurrentCapture() = previous_; }

bool Log::Capture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
